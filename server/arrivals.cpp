/*
 * Keeps up to capacity new connections in arrival order, oldest first, until each has sent a whole
 * first block. poll() reads the ones not held without blocking and passes each full block to the
 * decider. A connection the decider defers is held with its block for up to holdlimit. drop()
 * removes an entry and keeps the order, and add() relies on that order to find the oldest silent
 * connection. sockets() lists only connections not yet held, since held ones need no more reading.
 */
#include "arrivals.h"

#include "game/protocol.h"
#include "program/errors.h"

#include <utility>

void arrivals::add(std::unique_ptr<BNetEndpoint> endpoint, bigtime_t now)
{
    if (full()) {
        int silent = 0;
        // Because the list stays in arrival order, the first connection not held is the oldest one
        // that is still silent.
        while (silent < waiting && list[silent].held)
            silent++;
        if (silent == waiting)
            return;    // the new one is closed
        drop(silent);  // the oldest that has sent no whole block
    }
    endpoint->SetNonBlocking(true);
    entry& e = list[waiting++];
    e.endpoint = std::move(endpoint);
    e.deadline = now + limit;
    e.held = false;
}

bool arrivals::poll(bigtime_t now, const decider& first)
{
    for (int i = 0; i < waiting;) {
        entry& e = list[i];
        BNetEndpoint* endpoint = e.endpoint.get();
        if (!e.held) {
            // A connection not held is read at most once per poll; a held one already has its
            // block and is not read again.
            const int32 got = endpoint->Receive(e.block, protocol::blocksize, 0);
            if (got < 0)
                errors::report(errors::receive);
            if (got != int32(protocol::blocksize)) {
                // Otherwise it stays, and i moves past it to the next entry.
                if (got < 0 || endpoint->IsLost() || now >= e.deadline)
                    drop(i);
                else
                    i++;
                continue;
            }
        }
        // A held connection's last chance comes when its hold expires. A new one's comes when
        // holdshare connections are already held: with 16 held, a new block is decided with last
        // set.
        const bool last = e.held ? now >= e.deadline : held() >= holdshare;
        switch (first(e.endpoint, e.block, last)) {
        case verdict::later:
            if (last) {
                drop(i);  // its answer is overdue
                break;
            }
            if (!e.held) {
                e.held = true;
                // The hold deadline replaces the five-second one and is set only the first time,
                // so asking again does not extend it.
                e.deadline = now + holdlimit;
            }
            i++;
            break;
        case verdict::taken:
            drop(i);
            break;
        case verdict::enough:
            drop(i);
            // Returning here leaves the later connections unread until the next poll.
            return false;
        }
    }
    return true;
}

bool arrivals::once(std::unique_ptr<BNetEndpoint> endpoint, const decider& first)
{
    endpoint->SetNonBlocking(true);
    char block[protocol::blocksize];
    // A short or failed read returns true without asking the decider. The endpoint is destroyed on
    // return either way, unless the decider has moved it out.
    return endpoint->Receive(block, protocol::blocksize, 0) != int32(protocol::blocksize) ||
           first(endpoint, block, true) != verdict::enough;
}

int arrivals::held() const
{
    int n = 0;
    for (int i = 0; i < waiting; i++)
        n += list[i].held ? 1 : 0;
    return n;
}

void arrivals::sockets(std::vector<int>& out) const
{
    for (int i = 0; i < waiting; i++) {
        if (!list[i].held)
            out.push_back(list[i].endpoint->Socket());
    }
}

void arrivals::drop(int index)
{
    // Swapping shifts the later entries forward one by one, keeping them in order, and carries the
    // dropped entry to the end.
    for (int k = index; k + 1 < waiting; k++)
        std::swap(list[k], list[k + 1]);
    list[--waiting] = entry{};  // closes a connection the decider has not moved out
}

void arrivals::closeall()
{
    while (waiting > 0)
        drop(waiting - 1);
}
