/*
 * Fills the fixed-size block one player is sent: the shared table first, at offsets that depend on
 * the player count, then that player's own hand.
 */
#include "tableblock.h"

#include <cstring>

void tableblock(const rules& game, int player, char (&block)[protocol::blocksize])
{
    const int n = game.players;
    // Zeroing first leaves every byte past the last seat's fields and past the hand at 0, whatever
    // the buffer held before.
    std::memset(block, 0, sizeof block);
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
    // Only this player's cards are copied; the other hands go out as counts alone.
    std::memcpy(block + protocol::tablehand(n), game.hand[player], game.handcount[player]);
}
