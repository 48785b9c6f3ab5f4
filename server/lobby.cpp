// The lobby: four players join, chat is relayed meanwhile.

#include "rukapp.h"

#include "program/errors.h"
#include "server/arrivals.h"

void rukapp::standby()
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
    log("Waiting for 4 players\n");

    arrivals newcomers;
    while (table.players() < protocol::maxplayers) {
        snooze(10000);
        if (quitflag)
            return;
        // Take every connection that is waiting; wait up to 100 ms only for the first.
        for (BNetEndpoint* e = listener.Accept(100); e != nullptr; e = listener.Accept(0))
            newcomers.add(e, system_time());
        newcomers.poll(buf, system_time(), [this](BNetEndpoint* e) { return admit(e); });
        relaychat();
    }
}

// The new connection waits in the slot of the next player while the dealer reads its first
// block. Returns whether more players may join.
bool rukapp::admit(BNetEndpoint* e)
{
    const int n = table.players();
    conn[n] = e;
    e->SetTimeout(1000);
    if (e->SetNonBlocking(true) != B_OK)
        errors::report(errors::nonblocking);
    if (!table.join(buf)) {
        conn[n] = nullptr;
        delete e;
    }
    return table.players() < protocol::maxplayers;
}
