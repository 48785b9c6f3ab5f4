// The lobby: four players join, chat is relayed meanwhile, and a player who is lost before
// the game starts gives the seat up.

#include "rukapp.h"

void rukapp::standby()
{
    door.listen();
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
    }
}
