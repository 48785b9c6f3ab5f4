#pragma once
// The client's copy of the game: the player list and the last table state, as the server
// reported them, under the names the blocks give them. A block is taken in only when its
// reader accepts it, so no block can make the client read or write outside these fields.

#include "game/protocol.h"
#include "kernel/OS.h"

struct gamestate : protocol::playerlist, protocol::tablestate {
    char myname[protocol::namesize] = {};

    // Takes in a player list ('J'). Refused, changing nothing, unless it lists 1 to 4
    // players and this client is one of them. A name that fills its 16 bytes without a
    // zero is cut to 15 characters.
    bool applylist(protocol::constblock block);
    // Takes in a table state ('C'). Refused, changing nothing, before a player list has
    // told this client its number, or when a hand count is above the deck's 108 cards.
    bool applytable(protocol::constblock block);

    // Whether this table is the first of another game, after before had ended one.
    bool beginsanother(const gamestate& before) const
    {
        return before.discardcount != 0 && before.turn < 0 && turn >= 0;
    }
    // Whether this client may move now: its turn, and no skip pending.
    bool maymove() const;
    int ownhandcount() const { return myno < 0 ? 0 : handcount[myno]; }

    bool operator==(const gamestate&) const = default;
};
