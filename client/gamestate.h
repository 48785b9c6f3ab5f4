#pragma once
// The client's copy of the game: the player list and the last table state, as the server
// reported them, under the names the blocks give them, and what the server's lines told of a
// game night: the table's rules, the standings after a game and a match won. A block is taken
// in only when its reader accepts it, so no block can make the client read or write outside
// these fields.

#include "game/notices.h"
#include "game/protocol.h"
#include "game/tablerules.h"
#include "kernel/OS.h"

#include <optional>
#include <vector>

struct gamestate : protocol::playerlist, protocol::tablestate {
    char myname[protocol::namesize] = {};
    game::tablerules rules;                    // the default until a rules line tells others
    std::vector<notice::standing> standings;   // after a game, until the next deal
    std::optional<notice::standing> champion;  // the match won in the last game

    // Takes in a player list ('J'). Refused, changing nothing, unless it lists 1 to 4
    // players and this client is one of them. A name that fills its 16 bytes without a
    // zero is cut to 15 characters.
    bool applylist(protocol::constblock block);
    // Takes in a table state ('C'). Refused, changing nothing, before a player list has
    // told this client its number, or when a hand count is above the deck's 108 cards.
    bool applytable(protocol::constblock block);
    // Takes in a server's line (its text, without the '@') about the game night: the rules,
    // the standings or the match won. False for any other line.
    bool applyline(const char* text);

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
