#pragma once
// Move requests: what the player asked for in the view, as the integer cell request.
//   0 none, 1 the draw pile, 2 + i the hand card at position i, -c the colour c (1..4).
// The game connection makes a move byte of a request only when the table allows it; when it
// does not, it says why, so that the person can be told.

#include "client/gamestate.h"

namespace requests {
constexpr int32 none = 0;
constexpr int32 draw = 1;
constexpr int32 card(int i) { return 2 + i; }
constexpr int32 colour(int c) { return -c; }
}  // namespace requests

// Why a request makes no move.
enum class refusal {
    none,        // it makes one
    silent,      // nothing worth a word: no request, or an area of something not shown now
    notyourturn,
    skipped,     // this player's turn, passed over
    gameover,
    colourfirst,  // a wild on top waits for this player's colour
    penalty,      // a draw penalty is open and the card does not stack on it
    nofit,        // the card fits neither the colour nor the value on top
};

struct decision {
    int move = -1;  // the move byte, -1 for none
    refusal why = refusal::silent;
};

// The move the request makes on this table, or why it makes none: not this player's turn, a
// skip pending, a card that may not be played or is no longer held, a draw before the wild
// on top has its colour, or a colour choice while the top card has one.
decision decide(const gamestate& state, int32 asked);
