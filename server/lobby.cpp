// The lobby: four players join, chat is relayed meanwhile.

#include "rukapp.h"

#include "server/arrivals.h"

#include "game/text.h"

#include <cstdio>
#include <cstring>

void rukapp::standby()
{
    game.players = 0;
    if (listener.InitCheck() != B_OK)
        std::printf("error : BNetEndpoint : InitCheck()\n");
    if (listener.Bind(protocol::port) != B_OK)
        std::printf("error : BNetEndpoint : Bind()\n");
    if (listener.Listen(5) != B_OK)
        std::printf("error : BNetEndpoint : Listen()\n");
    mprint("Waiting for 4 players\n");

    arrivals newcomers;
    while (game.players < protocol::maxplayers) {
        snooze(10000);
        if (quitflag)
            return;
        // Take every connection that is waiting; wait up to 100 ms only for the first.
        for (BNetEndpoint* e = listener.Accept(100); e != nullptr; e = listener.Accept(0))
            newcomers.add(e, system_time());
        newcomers.poll(buf, system_time(), [this](BNetEndpoint* e) { return join(e); });
        for (int i = 0; i < game.players; i++)
            poll(i);
    }
}

// A new connection's first block: a join request makes it the next player; anything else
// closes it. Returns whether more players may join.
bool rukapp::join(BNetEndpoint* e)
{
    if (buf[0] != protocol::join) {
        delete e;
        return true;
    }
    const int n = game.players;
    conn[n] = e;
    if (buf[1] != 0) {
        std::strncpy(name[n], buf + 1, protocol::namesize - 1);
        name[n][protocol::namesize - 1] = 0;
    } else {
        format(name[n], protocol::namesize, "player%d", n + 1);
    }
    e->SetTimeout(1000);
    if (e->SetNonBlocking(true) != B_OK)
        std::printf("error : BNetEndpoint : SetNonBlocking\n");

    char block[protocol::blocksize] = {};
    format(block, sizeof block, "@you are player %d\n", n + 1);
    send(n, block);
    format(block, sizeof block, "@join : player %d : [%s]\n", n + 1, name[n]);
    mprint(block + 1);
    send(-1, block);  // only the players who joined before
    game.players = n + 1;
    sendlist();
    return game.players < protocol::maxplayers;
}

void rukapp::sendlist()
{
    char block[protocol::blocksize] = {};
    block[0] = protocol::join;
    block[2] = char(game.players);
    for (int k = 0; k < game.players; k++)
        std::memcpy(block + protocol::listname(k), name[k], protocol::namesize);
    block[protocol::listname(game.players)] = 0;
    for (int i = 0; i < game.players; i++) {
        block[1] = char(i);
        send(i, block);
    }
}
