#include "dealer.h"

#include "game/text.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

bool dealer::join(protocol::constblock block)
{
    char name[protocol::namesize];
    if (!protocol::readjoin(block, name) || game.players >= protocol::maxplayers)
        return false;
    const int n = game.players;
    if (name[0] != 0)
        std::memcpy(names[n], name, sizeof name);
    else
        format(names[n], protocol::namesize, "player%d", n + 1);

    char line[protocol::blocksize];
    protocol::writetext(line, "you are player %d\n", n + 1);
    out.send(n, line);
    char text[protocol::blocksize];
    format(text, sizeof text, "join : player %d : [%s]\n", n + 1, names[n]);
    tellall(text);  // the newcomer is not counted yet: only the players who joined before
    game.players = n + 1;
    sendlist();
    return true;
}

void dealer::sendlist()
{
    protocol::playerlist list;
    list.players = game.players;
    std::memcpy(list.name, names, sizeof names);
    char block[protocol::blocksize];
    for (int i = 0; i < game.players; i++) {
        list.myno = i;
        protocol::writelist(block, list);
        out.send(i, block);
    }
}

void dealer::chat(int player, protocol::constblock block)
{
    char text[protocol::blocksize];
    if (!protocol::readtext(block, text))
        return;
    char line[protocol::blocksize];
    format(line, sizeof line, "%x:%s : %s", player + 1, names[player], text);
    out.log(line);
    protocol::writetext(line, "[%s] %s", names[player], text);
    out.send(-1, line);
}

void dealer::play(int player, protocol::constblock block)
{
    chat(player, block);
    uint8 move;
    if (protocol::readmove(block, move))
        game.accept(player, move);
}

void dealer::tellall(const char* text)
{
    char block[protocol::blocksize];
    protocol::writetext(block, "%s", text);
    out.log(text);
    out.send(-1, block);
}

void dealer::deal()
{
    std::srand(unsigned(std::time(nullptr)));
    game.deal();
}

bool dealer::pass()
{
    if (game.phase == rules::announce) {
        const bool going = game.begin();
        sendtables();
        if (!going)
            return false;
    }
    game.settle();
    return true;
}

void dealer::sendtables()
{
    char block[protocol::blocksize];
    for (int p = 0; p < game.players; p++) {
        protocol::writetable(block, game.tablefor(p), game.players, p);
        out.send(p, block);
    }
}
