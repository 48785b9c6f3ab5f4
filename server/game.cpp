// The game: the deal, the turn loop and the relay after the game.

#include "rukapp.h"

#include "server/tableblock.h"

#include <cstdlib>
#include <ctime>

void rukapp::gamestart()
{
    tellall("@Game start\n");
    srand(unsigned(time(nullptr)));
    game.deal();
}

void rukapp::gamemain()
{
    for (;;) {
        snooze(10000);
        if (quitflag)
            return;
        if (game.phase == rules::announce) {
            bool going = game.begin();
            sendcards();
            if (!going)
                return;
        }
        game.settle();
        for (int i = 0; i < game.players; i++) {
            if (poll(i) && buf[0] == protocol::move)
                game.accept(i, uint8(buf[1]));
        }
    }
}

void rukapp::gameend()
{
    tellall("@Game over\n");
    for (;;) {
        snooze(10000);
        if (quitflag)
            return;
        for (int i = 0; i < game.players; i++)
            poll(i);
    }
}

void rukapp::sendcards()
{
    char block[protocol::blocksize];
    for (int p = 0; p < game.players; p++) {
        tableblock(game, p, block);
        send(p, block);
    }
}
