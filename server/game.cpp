// The game: the deal, the turn loop and the relay after the game, until every seat asks for
// another game. From the deal on, new connections are still taken in every pass, without
// waiting, so that a lost seat can be taken back.

#include "rukapp.h"

#include <ctime>

void rukapp::gamestart()
{
    table.tellall("Game start\n");
    table.deal(unsigned(std::time(nullptr)));
}

void rukapp::gamemain()
{
    for (;;) {
        if (!nextpass())
            return;
        const bool going = table.pass();
        for (int i = 0; going && i < table.players(); i++) {
            if (door.receive(i, buf))
                table.gameblock(i, buf);
        }
        // A loss is settled before the arrivals are read: a player who closes and joins again
        // at once takes its seat back in the same pass.
        settle();
        arrive(0);
        settle();
        announced.update(table.players(), going);
        if (!going)
            return;
    }
}

bool rukapp::gameend()
{
    table.tellall("Game over\n");
    table.gameover();
    for (;;) {
        if (!nextpass())
            return false;
        relaychat();
        settle();
        arrive(0);
        settle();
        announced.update(table.players(), false);
        if (table.everyoneasked())
            return true;
    }
}
