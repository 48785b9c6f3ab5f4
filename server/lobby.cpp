// The lobby: four players join, chat is relayed meanwhile, and a player who is lost before
// the game starts gives the seat up.

#include "rukapp.h"

void rukapp::standby()
{
    door.listen();
    log("Waiting for 4 players\n");

    // The game starts only with four live players: a loss found in the pass in which the
    // fourth joined gives that seat up, and the lobby goes on.
    while (table.players() < protocol::maxplayers) {
        if (!nextpass())
            return;
        arrive(100);
        relaychat();
        settle();
    }
}
