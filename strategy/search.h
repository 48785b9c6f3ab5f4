#pragma once
// The "best" choice: a determinised Monte Carlo search. The cards this seat cannot see are
// dealt at random to the others and the draw pile, as many as each holds and keeping to the
// colours each failed to follow; every legal move is played out on the same deals with the
// scored choice for everyone; the move that most often takes the best open place wins.

#include "game/generator.h"
#include "strategy/memory.h"

#include <cstdint>

namespace strategy {

struct budget {
    int playouts = 2000;     // at most this many playouts for one decision
    double seconds = 0.045;  // and no longer than this, so that a decision stays within 50 ms
};

// The move for the last table state the memory took in, which must be this seat's to move.
std::uint8_t searchmove(const memory& seen, generator& random, const budget& spend);

}  // namespace strategy
