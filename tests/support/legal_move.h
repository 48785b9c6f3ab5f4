#pragma once
// A random legal move for the player in turn, read from that player's own table state of a
// four-player game: a colour for an uncoloured wild on top, else a playable card from the
// hand, else a draw.

#include "raw_client.h"

#include "game/card.h"
#include "game/protocol.h"

#include <cstdint>
#include <random>
#include <vector>

namespace ruktest {

inline std::uint8_t legal_move(const block& b, std::mt19937& random)
{
    const std::uint8_t top = b[protocol::at::tabletop(4)];
    if (card::uncoloured(top))
        return std::uint8_t(protocol::colourchoice +
                            std::uniform_int_distribution<int>(1, 4)(random));
    const int me = std::int8_t(b[protocol::at::tableturn]);
    const std::size_t hand = protocol::at::tablehand(4);
    const std::int8_t drawnum = std::int8_t(b[protocol::at::tabledrawnum]);
    std::vector<std::uint8_t> choices;
    for (int i = 0; i < b[protocol::at::tablehandcount(4, me)]; i++) {
        if (card::playable(b[hand + std::size_t(i)], top, drawnum))
            choices.push_back(b[hand + std::size_t(i)]);
    }
    if (choices.empty())
        return protocol::draw;
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

}  // namespace ruktest
