#pragma once
// How the computer player plays: it waits 100 passes in which it may move, then picks at
// random among the moves it may make. It remembers nothing but the countdown.

#include "client/gamestate.h"

namespace strategy {

constexpr int32 patience = 100;  // passes in which it may move, before each move

// One pass of the countdown: true in the pass in which the move goes out, which starts the
// count again. Passes in which this player may not move do not count.
bool countdown(const gamestate& state, int32& aiwait);

// The move bytes to choose among, in order; returns how many. The four colours for an
// uncoloured wild on top; else every playable card of the hand in hand order (a card held
// twice counts twice); else a draw.
int candidates(const gamestate& state, uint8 (&out)[protocol::handsize]);

}  // namespace strategy
