// The lobby: four players join, chat is relayed meanwhile, and a player who is lost before
// the game starts gives the seat up.

#include "rukapp.h"

#include "program/errors.h"

#include <cstdio>

void rukapp::standby()
{
    if (!door.listen())
        log("Cannot listen on TCP port 60001: another program holds it, so nobody can join "
            "this table.\n");
    else if (!announced.start(protocol::port))
        // Said once, beside the log: the table is played as well without being announced.
        std::fputs("No Avahi daemon answers: this table is not announced on the local network."
                   "\n",
                   stderr);
    log("Waiting for 4 players\n");

    // Losses are settled before the arrivals are read, so that a player who closes and joins
    // again at once finds its old seat given up. The game starts only with four live players:
    // a loss found while the fourth joined gives that seat up, and the lobby goes on.
    while (table.players() < protocol::maxplayers) {
        if (!nextpass())
            return;
        relaychat();
        settle();
        arrive(100);
        settle();
        announced.update(table.players(), false);
    }
}
