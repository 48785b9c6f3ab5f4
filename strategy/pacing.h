#pragma once
// How fast a computer player moves: it waits 100 passes in which it may move, then moves.

#include "game/protocol.h"

#include <cstdint>

namespace strategy {

constexpr std::int32_t patience = 100;  // passes in which it may move, before each move

// Whether me may move on this table: its turn, and no skip pending.
bool maymove(const protocol::tablestate& state, int me);

// One pass of the countdown: true in the pass in which the move goes out, which starts the
// count again. Passes in which this player may not move do not count.
bool countdown(const protocol::tablestate& state, int me, std::int32_t& wait);

}  // namespace strategy
