#pragma once
// Move requests: what the player asked for in the view, as the integer cell request.
//   0 none, 1 the draw pile, 2 + i the hand card at position i, -c the colour c (1..4).

#include "client/gamestate.h"

namespace requests {
constexpr int32 none = 0;
constexpr int32 draw = 1;
constexpr int32 card(int i) { return 2 + i; }
constexpr int32 colour(int c) { return -c; }
}  // namespace requests

// The move byte that the request makes on this table, or -1 when it makes no move: not this
// player's turn, a skip pending, a card that may not be played or is no longer held, a draw
// before the wild on top has its colour, or a colour choice while the top card has one.
int movefor(const gamestate& state, int32 asked);
