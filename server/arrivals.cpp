#include "arrivals.h"

#include "game/protocol.h"
#include "program/errors.h"

void arrivals::add(BNetEndpoint* endpoint, bigtime_t now)
{
    if (full()) {
        int silent = 0;
        while (silent < waiting && list[silent].held)
            silent++;
        if (silent == waiting) {
            delete endpoint;
            return;
        }
        drop(silent, true);  // the oldest that has sent no whole block
    }
    endpoint->SetNonBlocking(true);
    entry& e = list[waiting++];
    e.endpoint = endpoint;
    e.deadline = now + limit;
    e.held = false;
}

bool arrivals::poll(bigtime_t now, const decider& first)
{
    for (int i = 0; i < waiting;) {
        entry& e = list[i];
        BNetEndpoint* endpoint = e.endpoint;
        if (!e.held) {
            const int32 got = endpoint->Receive(e.block, protocol::blocksize, 0);
            if (got < 0)
                errors::report(errors::receive);
            if (got != int32(protocol::blocksize)) {
                if (got < 0 || endpoint->IsLost() || now >= e.deadline)
                    drop(i, true);
                else
                    i++;
                continue;
            }
        }
        const bool last = e.held && now >= e.deadline;
        switch (first(endpoint, e.block, last)) {
        case verdict::later:
            if (last) {
                drop(i, true);  // its answer is overdue
                break;
            }
            if (!e.held) {
                e.held = true;
                e.deadline = now + holdlimit;
            }
            i++;
            break;
        case verdict::taken:
            drop(i, false);
            break;
        case verdict::enough:
            drop(i, false);
            return false;
        }
    }
    return true;
}

void arrivals::sockets(std::vector<int>& out) const
{
    for (int i = 0; i < waiting; i++) {
        if (!list[i].held)
            out.push_back(list[i].endpoint->Socket());
    }
}

void arrivals::drop(int index, bool close)
{
    if (close)
        delete list[index].endpoint;
    for (int k = index; k + 1 < waiting; k++)
        list[k] = list[k + 1];
    waiting--;
}

void arrivals::closeall()
{
    while (waiting > 0)
        drop(waiting - 1, true);
}
