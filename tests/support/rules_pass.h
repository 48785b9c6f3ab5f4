#pragma once
// Computer players at the server's rules without the network, for the tests and benchmarks
// that play whole games of the levels against each other.

#include "server/rules.h"
#include "strategy/player.h"

#include <cstddef>
#include <vector>

namespace ruktest {

// One pass of the rules; a new game is first shown to every seat when one is due. False,
// without a pass, when the game is over.
inline bool rules_pass(rules& game, std::vector<strategy::player>& seats)
{
    const int players = int(seats.size());
    if (game.phase == rules::announce) {
        const bool going = game.begin();
        for (int p = 0; p < players; p++)
            seats[std::size_t(p)].observe(p, players, game.table.seenby(p));
        if (!going)
            return false;
    }
    game.proceed();
    return true;
}

}  // namespace ruktest
