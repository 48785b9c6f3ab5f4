// The game: the deal, the turn loop and the relay after the game.

#include "rukapp.h"

#include <cstdlib>
#include <cstring>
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
    const int n = game.players;
    char block[protocol::blocksize] = {};
    block[0] = protocol::table;
    block[protocol::tableturn] = char(game.turn);
    block[protocol::tableflags] = char(game.flags);
    block[protocol::tabledrawnum] = char(game.drawnum);
    for (int k = 0; k < n; k++) {
        block[protocol::tableplace(k)] = char(game.place[k]);
        block[protocol::tablehandcount(n, k)] = char(game.handcount[k]);
    }
    block[protocol::tabledrawcount(n)] = char(game.drawcount);
    block[protocol::tablediscardcount(n)] = char(game.discardcount);
    block[protocol::tabletop(n)] = char(game.top());
    for (int p = 0; p < n; p++) {
        char* hand = block + protocol::tablehand(n);
        std::memcpy(hand, game.hand[p], game.handcount[p]);
        hand[game.handcount[p]] = 0;
        send(p, block);
    }
}
