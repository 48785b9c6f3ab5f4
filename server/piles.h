#pragma once
// The server's cards: the draw pile, the discard pile and the four hands, and the routines
// that move cards between them. Every card is in exactly one place, so the counts always
// add up to the deck's 108.

#include "game/deck.h"
#include "game/generator.h"
#include "game/protocol.h"
#include "kernel/OS.h"

class piles {
public:
    // Puts the whole deck, in its order, into the draw pile and empties the hands.
    void reset();

    // Mixes the draw pile: each of its orders equally likely.
    void shuffle();
    // Moves n cards, one at a time, from the top of the draw pile to the end of the hand,
    // rebuilding the draw pile from the discard pile when it runs out. Stops early when
    // every other card is in the hands.
    void cget(int player, int n);
    // Moves the card at index of the hand onto the discard pile; an emptied hand takes the
    // next finishing place.
    void cput(int player, int index);
    // The last index of the card in the hand, or -1.
    int exist(char player, unsigned char card) const;

    uint8 top() const { return discardpile[discardcount - 1]; }
    int total() const;

    int32 placed = 0;
    uint8 place[protocol::maxplayers] = {};
    uint8 drawcount = 0;
    uint8 discardcount = 0;
    uint8 handcount[protocol::maxplayers] = {};
    uint8 drawpile[decksize] = {};
    uint8 discardpile[decksize] = {};
    uint8 hand[protocol::maxplayers][decksize] = {};

protected:
    generator random;  // the shuffles', seeded at the deal

private:
    void rebuild();
};
