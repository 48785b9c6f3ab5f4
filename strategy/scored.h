#pragma once
// The "good" choice: every legal move scored by a few rules of thumb, the best taken. It is
// also how every player moves in the search's playouts, so it reads only a few numbers.

#include <cstdint>

namespace strategy {

struct position {
    const std::uint8_t* hand = nullptr;  // the mover's cards
    int held = 0;
    std::uint8_t top = 0;
    int drawnum = 1;
    bool stacking = true;    // the table's rule: a draw card may follow an open penalty
    int nextheld = 7;        // cards of the player who moves next
    unsigned nextlacks = 0;  // colours (bit c) the next player failed to follow
    int lackers[16] = {};    // by colour: how many of the others failed to follow it
    int gone[16] = {};       // by colour: its cards seen on the discard pile since it was new
};

// The move byte: a colour choice for an uncoloured wild on top, else a playable card, else
// a draw. With no playable card it always draws, so it moves only within the rules.
std::uint8_t scoredmove(const position& at);

}  // namespace strategy
