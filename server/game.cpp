// The game: the deal, the turn loop and the relay after the game.

#include "rukapp.h"

void rukapp::gamestart()
{
    table.tellall("Game start\n");
    table.deal();
}

void rukapp::gamemain()
{
    for (;;) {
        snooze(10000);
        if (quitflag || !table.pass())
            return;
        for (int i = 0; i < table.players(); i++) {
            if (receive(i))
                table.play(i, buf);
        }
    }
}

void rukapp::gameend()
{
    table.tellall("Game over\n");
    for (;;) {
        snooze(10000);
        if (quitflag)
            return;
        relaychat();
    }
}

void rukapp::relaychat()
{
    for (int i = 0; i < table.players(); i++) {
        if (receive(i))
            table.chat(i, buf);
    }
}

bool rukapp::receive(int player)
{
    return conn[player]->Receive(buf, protocol::blocksize, 0) > 0;
}
