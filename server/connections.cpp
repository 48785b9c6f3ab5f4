#include "connections.h"

#include "program/errors.h"

connections::~connections()
{
    for (BNetEndpoint* endpoint : conn)
        delete endpoint;
}

void connections::listen()
{
    if (listener.InitCheck() != B_OK)
        errors::report(errors::initcheck);
    if (listener.Bind(protocol::port) != B_OK)
        errors::report(errors::bind);
    // The kernel's queue has room for as many connections as the lobby keeps waiting: with a
    // shorter one, a burst of strangers makes it drop a player's connection attempt, and the
    // player's system tries again only a second later.
    if (listener.Listen(arrivals::capacity) != B_OK)
        errors::report(errors::listen);
}

void connections::arrive(int32 wait,
                         const std::function<bool(BNetEndpoint*, protocol::constblock)>& first)
{
    for (BNetEndpoint* e = listener.Accept(wait); e != nullptr; e = listener.Accept(0))
        newcomers.add(e, system_time());
    char block[protocol::blocksize];
    newcomers.poll(block, system_time(), [&](BNetEndpoint* e) { return first(e, block); });
}

void connections::seat(int player, BNetEndpoint* e)
{
    conn[player] = e;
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
    for (int k = player; k + 1 < protocol::maxplayers; k++)
        conn[k] = conn[k + 1];
    conn[protocol::maxplayers - 1] = nullptr;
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

void connections::answer(BNetEndpoint* e, const char* block)
{
    if (e->Send(block, protocol::blocksize, 0) < 1)
        errors::report(errors::send);
    delete e;
}
