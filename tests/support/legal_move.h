#pragma once
// A random legal move for the player in turn, read from that player's own table state of a
// four-player game: a colour for an uncoloured wild on top, else a playable card from the
// hand, else a draw (game::legalmoves), where stacking is the table's rule.

#include "raw_client.h"

#include "game/protocol.h"
#include "game/table.h"

#include <cstdint>
#include <random>

namespace ruktest {

inline std::uint8_t legal_move(const block& b, std::mt19937& random, bool stacking = true)
{
    const int me = std::int8_t(b[protocol::at::tableturn]);
    protocol::tablestate seen;
    if (me < 0 || !protocol::readtable(protocol::constblock(reinterpret_cast<const char*>(b.data()),
                                                            protocol::blocksize),
                                       protocol::maxplayers, me, seen))
        return protocol::draw;
    std::uint8_t moves[protocol::handsize];
    const int n = game::legalmoves(seen, me, moves, stacking);
    return moves[std::uniform_int_distribution<int>(0, n - 1)(random)];
}

}  // namespace ruktest
