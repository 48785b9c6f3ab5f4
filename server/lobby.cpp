// The lobby: four players join, chat is relayed meanwhile, and a player who is lost before
// the game starts gives the seat up.

#include "rukapp.h"

#include "program/errors.h"

#include <cstdio>

void rukapp::standby()
{
    if (listener.InitCheck() != B_OK)
        errors::report(errors::initcheck);
    if (listener.Bind(protocol::port) != B_OK) {
        errors::report(errors::bind);
        log("Cannot listen on TCP port 60001: another program holds it, so nobody can join "
            "this table.\n");
    }
    // The kernel's queue has room for as many connections as the lobby keeps waiting: with a
    // shorter one, a burst of strangers makes it drop a player's connection attempt, and the
    // player's system tries again only a second later.
    if (listener.Listen(arrivals::capacity) != B_OK)
        errors::report(errors::listen);
    else if (!announced.start(protocol::port))
        // Said once, beside the log: the table is played as well without being announced.
        std::fputs("No Avahi daemon answers: this table is not announced on the local network."
                   "\n", stderr);
    log("Waiting for 4 players\n");

    // The game starts only with four live players: a loss found in the pass in which the
    // fourth joined gives that seat up, and the lobby goes on.
    while (table.players() < protocol::maxplayers) {
        snooze(10000);
        if (quitflag)
            return;
        arrive(100);
        relaychat();
        settle();
        announced.update(table.players(), false);
    }
}
