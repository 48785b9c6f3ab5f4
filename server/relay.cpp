// The chat relay, the same in the lobby, the game and after the game: a text line from a
// player goes to everybody, the sender included, and into the log.

#include "rukapp.h"

#include "game/text.h"

#include <cstring>

bool rukapp::poll(int player)
{
    if (conn[player]->Receive(buf, protocol::blocksize, 0) <= 0)
        return false;
    if (buf[0] == protocol::text)
        relay(player);
    return true;
}

void rukapp::relay(int player)
{
    // The text may lack its terminating zero; it is cut to what fits.
    char text[protocol::blocksize];
    std::memcpy(text, buf + 1, protocol::blocksize - 1);
    text[protocol::blocksize - 1] = 0;

    char line[protocol::blocksize] = {};
    format(line, sizeof line, "%x:%s : %s", player + 1, name[player], text);
    mprint(line);
    format(line, sizeof line, "@[%s] %s", name[player], text);
    send(-1, line);
}
