#pragma once
// One computer player at one seat: it watches every table state the seat is shown, counts
// down its pause, and chooses the move at its level. Its input is what the seat sees: its
// own table state (its own hand, the others' counts) and the player list; nothing in it can
// hold another player's cards.
//
// Use: observe() each table state as it arrives; in every pass, due() says whether the move
// goes out now, and choose() which move byte to send.

#include "game/generator.h"
#include "game/protocol.h"
#include "game/tablerules.h"
#include "strategy/level.h"
#include "strategy/memory.h"
#include "strategy/search.h"

#include <cstdint>

namespace strategy {

class player {
public:
    // A player of level which whose choices follow from seed (the clock, in the programs).
    player(level which, std::uint64_t seed, budget spend = budget());

    // Plays by the table's rules from now on (the default rules until told).
    void follow(const game::tablerules& table) { rules = table; }
    // Takes in a table state shown to seat me of a table of players. A new seat or table
    // size starts a new game.
    void observe(int me, int players, const protocol::tablestate& state);
    // One pass: true in the pass in which the move goes out (see countdown()).
    bool due();
    // The move for the last table state taken in, which must be this seat's to move.
    std::uint8_t choose();

    level which() const { return kind; }

    // Does now what a level would otherwise do at its first decision (the best level learns
    // its outlook, once in a program's life), so that no decision overruns its time: a
    // program calls it as it starts.
    static void ready(level which);

private:
    std::uint8_t random();
    std::uint8_t scored();

    level kind;
    generator draws;
    budget spend;
    memory seen;
    game::tablerules rules;
    std::int32_t wait;
};

}  // namespace strategy
