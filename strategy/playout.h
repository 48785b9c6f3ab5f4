#pragma once
// Games played out on a copy of a table (game/table.h), for the search: the same rules as the
// server's, without its passes, so a skipped player simply loses its turn.

#include "game/generator.h"
#include "game/table.h"
#include "strategy/scored.h"

#include <cstdint>

namespace strategy {

// The player in turn makes the legal move m; a player it skips loses its turn at once.
void play(game::table& table, std::uint8_t m, generator& random);

// The move of the player in turn: at random when its bit is set in `randoms` (a playable card
// or colour at random, as the random level moves), else by the scored choice; `at` is scratch
// space that one caller keeps between moves.
std::uint8_t choose(const game::table& table, generator& random, unsigned randoms, position& at);

// Plays on until the finishing place after the first `placed` ones is taken, or `limit`
// moves are made; returns who took it, or -1. The players of bit p in `randoms` move at
// random, the others by the scored choice.
int playout(game::table& table, generator& random, int placed, unsigned randoms = 0,
            int limit = 2000);

}  // namespace strategy
