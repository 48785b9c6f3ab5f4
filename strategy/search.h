#pragma once
// The "best" choice: a determinised Monte Carlo search. The cards this seat cannot see are
// dealt at random to the others and the draw pile, as many as each holds and keeping to the
// colours each failed to follow; every legal move is played out on the same deals, this seat
// by the scored choice and each other player as its earlier moves suggest (at random, or by
// the scored choice), for a few dozen moves, after which the outlook judges the table; a move
// that takes the best open place clearly more often than the scored choice replaces it. The
// playouts go on longest where a move may yet do so.

#include "game/generator.h"
#include "game/tablerules.h"
#include "strategy/memory.h"

#include <cstdint>

namespace strategy {

struct budget {
    int playouts = 16000;     // at most this many playouts for one decision
    double seconds = 0.04;    // and no deal begun after this much processor time (40 ms)
    double confidence = 1.5;  // how clearly a move must beat the fallback, in standard errors
    int horizon = 40;         // moves a playout makes before the outlook judges the table
    // The playouts go on only while they may still change the move: after the first ones,
    // a move that clearly does worse than the fallback is played out no more, and the
    // search ends once no other move comes within hope of beating it.
    int firstlook = 2000;  // playouts before the first such look
    double hopeless = 2;   // standard errors behind the fallback that drop a move
    double hopeful = 0.5;  // standard errors ahead of it that a move needs to go on
};

// The move for the last table state the memory took in, which must be this seat's to move:
// fallback (the scored choice), unless another move clearly did better in the playouts,
// which are played by the table's rules.
std::uint8_t searchmove(const memory& seen, const game::tablerules& rules, std::uint8_t fallback,
                        generator& random, const budget& spend);

}  // namespace strategy
