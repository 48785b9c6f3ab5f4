/*
 * Plays moves on a table copy: play() makes a move and ends any skip at once, choose() picks each
 * mover's move, and playout() loops the two until a new place is taken.
 */
#include "playout.h"

namespace strategy {

void play(game::table& table, std::uint8_t m, generator& random)
{
    table.move(m, random);
    if (table.skipping)
        table.endskip();
}

std::uint8_t choose(const game::table& table, generator& random, unsigned randoms, position& at)
{
    const int p = table.turn;
    if ((randoms >> p) & 1) {
        std::uint8_t moves[protocol::handsize];
        return moves[random.below(std::uint32_t(table.moves(moves)))];
    }
    at.hand = table.hand[p];
    at.held = table.handcount[p];
    at.top = table.top();
    at.drawnum = table.drawnum;
    at.stacking = table.rules.stacking;
    at.nextheld = table.handcount[table.next()];
    return scoredmove(at);
}

int playout(game::table& table, generator& random, int placed, unsigned randoms, int limit)
{
    position at;  // made once: what a playout does not know of the others stays empty
    for (int n = 0;; n++) {
        // With placed 1, for example, it returns the player whose place is 2.
        if (table.placed > placed) {
            for (int p = 0; p < table.players; p++) {
                if (table.place[p] == placed + 1)
                    return p;
            }
        }
        // A decided table or reaching the move limit ends the loop without a taker, returning -1.
        if (table.decided() || n == limit)
            return -1;
        play(table, choose(table, random, randoms, at), random);
    }
}

}  // namespace strategy
