/*
 * Lists the move bytes a seat may choose among, from its own table state.
 */
#include "legal.h"

#include "game/card.h"

namespace strategy {

int candidates(const protocol::tablestate& table, int me, std::uint8_t (&out)[protocol::handsize])
{
    // A wild whose colour is still open: the moves are one colour choice per colour, colourchoice
    // + c at index c - 1.
    if (card::uncoloured(table.top)) {
        for (int c = card::red; c <= card::colours; c++)
            out[c - 1] = std::uint8_t(protocol::colourchoice + c);
        return card::colours;
    }
    int n = 0;
    // A negative seat holds no cards, so its only move is a draw.
    const int held = me < 0 ? 0 : table.handcount[me];
    for (int i = 0; i < held; i++) {
        if (card::playable(table.hand[i], table.top, table.drawnum))
            out[n++] = table.hand[i];
    }
    // Draw only when no held card fits.
    if (n == 0)
        out[n++] = protocol::draw;
    return n;
}

}  // namespace strategy
