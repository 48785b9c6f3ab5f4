#include "dealer.h"

#include "game/text.h"

#include <cstdlib>
#include <cstring>

bool dealer::join(protocol::constblock block)
{
    char name[protocol::namesize];
    if (dealt || !protocol::readjoin(block, name) || game.players >= protocol::maxplayers)
        return false;
    const int n = game.players;
    if (name[0] != 0)
        std::memcpy(names[n], name, sizeof name);
    else
        format(names[n], protocol::namesize, "player%d", n + 1);
    alive[n] = true;

    char line[protocol::blocksize];
    protocol::writetext(line, "you are player %d\n", n + 1);
    out.send(n, line);
    char text[protocol::blocksize];
    format(text, sizeof text, "join : player %d : [%s]\n", n + 1, names[n]);
    tellall(text);  // the newcomer is not counted yet: only the players who joined before
    game.players = n + 1;
    sendlists();
    return true;
}

void dealer::sendlist(int player)
{
    protocol::playerlist list;
    list.players = game.players;
    list.myno = player;
    std::memcpy(list.name, names, sizeof names);
    char block[protocol::blocksize];
    protocol::writelist(block, list);
    out.send(player, block);
}

void dealer::sendlists()
{
    for (int i = 0; i < game.players; i++) {
        if (alive[i])
            sendlist(i);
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

void dealer::lose(int player)
{
    if (player < 0 || player >= game.players || !alive[player])
        return;
    alive[player] = false;
    char text[protocol::blocksize];
    if (dealt) {
        format(text, sizeof text, "lost : player %d : [%s]\n", player + 1, names[player]);
        tellall(text);
        return;
    }
    // Before the deal nobody holds cards yet: the seat goes, and the numbers stay 1..n in
    // the order of joining, so the next to join takes the next number.
    format(text, sizeof text, "left : player %d : [%s]\n", player + 1, names[player]);
    for (int k = player; k + 1 < game.players; k++) {
        std::memcpy(names[k], names[k + 1], protocol::namesize);
        alive[k] = alive[k + 1];
    }
    game.players--;
    std::memset(names[game.players], 0, protocol::namesize);
    alive[game.players] = false;
    out.vacate(player);
    tellall(text);
    sendlists();
}

int dealer::seatfor(protocol::constblock first) const
{
    char name[protocol::namesize];
    if (!dealt || !protocol::readjoin(first, name) || name[0] == 0)
        return -1;
    for (int p = 0; p < game.players; p++) {
        if (!alive[p] && std::strcmp(names[p], name) == 0)
            return p;
    }
    return -1;
}

void dealer::comeback(int player)
{
    if (player < 0 || player >= game.players || alive[player])
        return;
    alive[player] = true;
    char line[protocol::blocksize];
    protocol::writetext(line, "you are player %d\n", player + 1);
    out.send(player, line);
    sendlist(player);
    sendtable(player);

    char text[protocol::blocksize];
    format(text, sizeof text, "back : player %d : [%s]\n", player + 1, names[player]);
    out.log(text);
    protocol::writetext(line, "%s", text);
    for (int k = 0; k < game.players; k++) {
        if (k != player && alive[k])
            out.send(k, line);
    }
}

bool dealer::refusal(protocol::constblock first, protocol::block answer) const
{
    char name[protocol::namesize];
    if (!protocol::readjoin(first, name))
        return false;
    protocol::writetext(answer, "the table is full\n");
    return true;
}

void dealer::tellall(const char* text)
{
    char block[protocol::blocksize];
    protocol::writetext(block, "%s", text);
    out.log(text);
    out.send(-1, block);
}

void dealer::deal(unsigned seed)
{
    game.deal(seed);
    dealt = true;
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

void dealer::sendtable(int player)
{
    char block[protocol::blocksize];
    protocol::writetable(block, game.tablefor(player), game.players, player);
    out.send(player, block);
}

void dealer::sendtables()
{
    for (int p = 0; p < game.players; p++) {
        if (alive[p])
            sendtable(p);
    }
}
