#pragma once
// The client's copy of the game: the player list and the last table state, as the server
// reported them. Blocks from the server are checked against the sizes of these fields before
// anything is taken in, so no block can make the client read or write outside them.

#include "game/protocol.h"
#include "kernel/OS.h"

struct gamestate {
    int32 myno = -1;  // this client's player number; -1 until the first player list
    char myname[protocol::namesize] = {};
    int32 players = 0;
    char name[protocol::maxplayers][protocol::namesize] = {};
    int8 place[protocol::maxplayers] = {};  // 0 still playing, else the finishing place
    uint8 drawcount = 0;
    uint8 discardcount = 0;
    uint8 handcount[protocol::maxplayers] = {};
    uint8 hand[protocol::handsize] = {};
    uint8 top = 0;
    int8 turn = -1;  // -1: nobody, before the first table state and after the game
    uint8 flags = 0;
    int8 drawnum = 0;

    // Takes in a player list ('J'). Refused, changing nothing, unless it lists 1 to 4
    // players and this client is one of them. A name that fills its 16 bytes without a
    // zero is cut to 15 characters.
    bool applylist(const char* block);
    // Takes in a table state ('C'). Refused, changing nothing, before a player list has
    // told this client its number, or when a hand count is above the deck's 108 cards.
    bool applytable(const char* block);

    // Whether this client may move now: its turn, and no skip pending.
    bool maymove() const;
    int ownhandcount() const { return myno < 0 ? 0 : handcount[myno]; }

    bool operator==(const gamestate&) const = default;
};
