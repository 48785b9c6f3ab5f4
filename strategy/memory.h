#pragma once
// What one seat has seen of the game so far, from the table states it was shown one after
// another: which cards lie on the discard pile, and which colours a player could not follow
// (it drew on a coloured card with no penalty open, so it held no card of that colour and
// no wild card). It learns nothing that the seat's own table states did not show.

#include "game/card.h"
#include "game/protocol.h"

#include <cstdint>

namespace strategy {

// A card's suit: 0 for both wild kinds, else its colour 1..4.
constexpr int suits = 5;
constexpr int suitof(std::uint8_t c)
{
    return card::wildkind(c) ? 0 : card::colour(c);
}

class memory {
public:
    // Forgets everything: a new game, seen from seat me of a table of players.
    void reset(int me, int players);
    // Takes in the next table state shown to this seat.
    void observe(const protocol::tablestate& state);

    int me() const { return seat; }
    int players() const { return count; }
    bool seen() const { return any; }
    const protocol::tablestate& last() const { return now; }

    // How many of a card (as dealt) lie on the discard pile as far as this seat saw.
    int discarded(std::uint8_t card) const { return pile[card]; }
    int discardsknown() const { return known; }
    // The most cards of a suit that player p can hold now; -1 when nothing is known.
    int most(int p, int suit) const { return limit[p][suit]; }
    // The colours (bit c for colour c) that player p failed to follow and holds at most one
    // card of since: none, unless a card drawn afterwards was of that colour.
    unsigned lacking(int p) const;
    // How often player p played a wild card while it still held many others: a careful
    // player keeps its wild cards for when nothing else fits, one who plays at random not.
    int earlywilds(int p) const { return early[p]; }
    static constexpr int earlyhand = 4;  // cards held after the wild that make it early

private:
    void played(int p, std::uint8_t card);
    void drew(int p, int cards, const protocol::tablestate& before);

    int seat = -1;
    int count = 0;
    bool any = false;
    protocol::tablestate now;
    std::uint8_t pile[256] = {};
    int known = 0;
    std::int16_t limit[protocol::maxplayers][suits] = {};
    int early[protocol::maxplayers] = {};
};

}  // namespace strategy
