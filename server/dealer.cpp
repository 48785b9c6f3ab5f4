#include "dealer.h"

#include "game/text.h"
#include "server/tableblock.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

bool dealer::join(const char* block)
{
    if (block[0] != protocol::join || game.players >= protocol::maxplayers)
        return false;
    const int n = game.players;
    if (block[1] != 0) {
        std::strncpy(names[n], block + 1, protocol::namesize - 1);
        names[n][protocol::namesize - 1] = 0;
    } else {
        format(names[n], protocol::namesize, "player%d", n + 1);
    }

    char line[protocol::blocksize] = {};
    format(line, sizeof line, "@you are player %d\n", n + 1);
    out.send(n, line);
    format(line, sizeof line, "@join : player %d : [%s]\n", n + 1, names[n]);
    out.log(line + 1);
    out.send(-1, line);  // only the players who joined before
    game.players = n + 1;
    sendlist();
    return true;
}

void dealer::sendlist()
{
    char block[protocol::blocksize] = {};
    block[0] = protocol::join;
    block[2] = char(game.players);
    for (int k = 0; k < game.players; k++)
        std::memcpy(block + protocol::listname(k), names[k], protocol::namesize);
    block[protocol::listname(game.players)] = 0;
    for (int i = 0; i < game.players; i++) {
        block[1] = char(i);
        out.send(i, block);
    }
}

void dealer::chat(int player, const char* block)
{
    if (block[0] != protocol::text)
        return;
    char text[protocol::blocksize];
    blocktext(block, text);
    char line[protocol::blocksize] = {};
    format(line, sizeof line, "%x:%s : %s", player + 1, names[player], text);
    out.log(line);
    format(line, sizeof line, "@[%s] %s", names[player], text);
    out.send(-1, line);
}

void dealer::play(int player, const char* block)
{
    chat(player, block);
    if (block[0] == protocol::move)
        game.accept(player, uint8(block[1]));
}

void dealer::tellall(const char* line)
{
    char block[protocol::blocksize] = {};
    std::strncpy(block, line, sizeof block - 1);
    out.log(block + 1);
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
        tableblock(game, p, block);
        out.send(p, block);
    }
}
