#pragma once
// A table in the middle of a game, for the tests of the rules and of the computer players:
// the given top card and hands, taken from one deck so that the table adds up to the deck's
// 108 cards as a real one does (a wild card with a colour as the deck's wild card); every other
// card in the draw pile in the deck's order (its top card is a wild draw four, unless the hands
// hold all four). Player 0 is to move, upward, with no penalty open.

#include "game/card.h"
#include "game/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ruktest {

inline game::table midgame(std::uint8_t top, const std::vector<std::vector<std::uint8_t>>& hands)
{
    game::table t;
    t.reset();
    const auto take = [&t](std::uint8_t c) {
        std::uint8_t* end = t.drawpile + t.drawcount;
        std::uint8_t* at = std::find(t.drawpile, end, card::asdealt(c));
        EXPECT_NE(at, end) << "no " << int(c) << " left in the deck";
        if (at == end)
            return c;
        std::copy(at + 1, end, at);
        t.drawcount--;
        return c;
    };
    t.discardpile[t.discardcount++] = take(top);
    for (std::size_t p = 0; p < hands.size(); p++) {
        for (std::uint8_t c : hands[p])
            t.hand[p][t.handcount[p]++] = take(c);
    }
    return t;
}

}  // namespace ruktest
