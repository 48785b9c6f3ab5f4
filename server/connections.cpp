#include "connections.h"

#include "program/errors.h"

#include <poll.h>

#include <cerrno>

#include <vector>

connections::~connections()
{
    for (BNetEndpoint* endpoint : conn)
        delete endpoint;
}

bool connections::listen()
{
    bool listening = true;
    if (listener.InitCheck() != B_OK) {
        errors::report(errors::initcheck);
        listening = false;
    }
    if (listener.Bind(protocol::port) != B_OK) {
        errors::report(errors::bind);
        listening = false;
    }
    // The kernel's queue has room for as many connections as the lobby keeps waiting: with a
    // shorter one, a burst of strangers makes it drop a player's connection attempt, and the
    // player's system tries again only a second later.
    if (listener.Listen(arrivals::capacity) != B_OK) {
        errors::report(errors::listen);
        listening = false;
    }
    return listening;
}

void connections::arrive(int32 wait, const arrivals::decider& first)
{
    await(wait);
    // What waits is read before anything new comes in: a whole first block is never lost to
    // make room, and a join request that came during the wait is answered in this pass.
    bool reading = newcomers.poll(system_time(), first);
    bool accepted = false;
    for (int k = 0; k < acceptsperpass; k++) {
        BNetEndpoint* e = listener.Accept(0);
        if (e == nullptr)
            break;
        if (reading && newcomers.full())
            reading = newcomers.poll(system_time(), first);
        newcomers.add(e, system_time());
        accepted = true;
    }
    if (reading && accepted)
        newcomers.poll(system_time(), first);
}

void connections::await(int32 wait) const
{
    if (wait <= 0)
        return;
    std::vector<int> sockets{listener.Socket()};
    newcomers.sockets(sockets);
    std::vector<pollfd> fds;
    for (int s : sockets)
        fds.push_back({s, POLLIN, 0});
    const bigtime_t deadline = system_time() + bigtime_t(wait) * 1000;
    for (bigtime_t left = deadline - system_time(); left > 0; left = deadline - system_time()) {
        const int n = ::poll(fds.data(), fds.size(), int((left + 999) / 1000));
        if (n != 0 && !(n < 0 && errno == EINTR))
            return;
    }
}

void connections::seat(int player, BNetEndpoint* e)
{
    conn[player] = e;
    chatdropped[player] = false;
    e->SetTimeout(1000);
    if (e->SetNonBlocking(true) != B_OK)
        errors::report(errors::nonblocking);
}

void connections::close(int player)
{
    delete conn[player];
    conn[player] = nullptr;
}

void connections::vacate(int player)
{
    delete conn[player];
    for (int k = player; k + 1 < protocol::maxplayers; k++) {
        conn[k] = conn[k + 1];
        chatdropped[k] = chatdropped[k + 1];
    }
    conn[protocol::maxplayers - 1] = nullptr;
    chatdropped[protocol::maxplayers - 1] = false;
}

void connections::closelost(const std::function<void(int)>& lost)
{
    // Each notice may find another connection lost, and in the lobby the numbers move up:
    // look again from the first seat after every loss.
    for (int i = lostseat(); i >= 0; i = lostseat()) {
        close(i);
        lost(i);
    }
}

int connections::lostseat() const
{
    for (int i = 0; i < protocol::maxplayers; i++) {
        if (conn[i] != nullptr && conn[i]->IsLost())
            return i;
    }
    return -1;
}

bool connections::receive(int player, protocol::block block)
{
    BNetEndpoint* e = conn[player];
    return e != nullptr && !e->IsLost() && e->Receive(block.data(), block.size(), 0) > 0;
}

void connections::send(int player, const char* block)
{
    const int first = player < 0 ? 0 : player;
    const int last = player < 0 ? protocol::maxplayers - 1 : player;
    for (int i = first; i <= last; i++) {
        BNetEndpoint* e = conn[i];
        // A connection found lost has had its one error line, if a send found it.
        if (e == nullptr || e->IsLost())
            continue;
        if (e->Send(block, protocol::blocksize, 0) < 1)
            errors::report(errors::send);
    }
}

void connections::relay(const char* block, const std::function<void(int)>& gone)
{
    for (int i = 0; i < protocol::maxplayers; i++) {
        BNetEndpoint* e = conn[i];
        if (e == nullptr || e->IsLost())
            continue;
        if (e->Pending() + protocol::blocksize <= chatroom) {
            send(i, block);
        } else if (!chatdropped[i]) {
            chatdropped[i] = true;
            gone(i);
        }
    }
}

void connections::answer(BNetEndpoint* e, const char* block)
{
    if (e->Send(block, protocol::blocksize, 0) < 1)
        errors::report(errors::send);
    delete e;
}
