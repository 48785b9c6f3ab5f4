#pragma once
// What a move request (client/requests.h) makes on the table: the move byte the game
// connection sends, made only when the table allows it; when it does not, why, and the line
// that tells the person.

#include "client/gamestate.h"
#include "client/requests.h"

#include <string>

// Why a request makes no move.
enum class refusal {
    none,    // it makes one
    silent,  // nothing worth a word: no request, or a request the table has outrun
    notyourturn,
    skipped,  // this player's turn, passed over
    gameover,
    colourfirst,  // a wild on top waits for this player's colour
    nocolour,     // a colour chosen while the card on top has one
    penalty,      // a draw penalty is open and the card does not stack on it
    nofit,        // the card fits neither the colour nor the value on top
};

struct decision {
    int move = -1;  // the move byte, -1 for none
    refusal why = refusal::silent;
    uint8 judged = 0;  // the hand card the request asked for, 0 for none
};

// The move the request makes on this table, or why it makes none: not this player's turn, a
// skip pending, a card that may not be played or is no longer held, a draw before the wild
// on top has its colour, or a colour choice while the top card has one (a key asks for a
// colour at any time; the discs, which a click hits, are shown only while there is one to
// choose).
decision decide(const gamestate& state, int32 asked);

// Why the decision made no move, in one short line; "" when it made one or is not worth a
// word.
std::string hint(const gamestate& state, const decision& made);
