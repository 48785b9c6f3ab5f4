#pragma once
// What a raw player reads off a table state block of a four-player game, at the layout's
// offsets.

#include "raw_client.h"

#include "game/protocol.h"

#include <algorithm>
#include <cstdint>

namespace ruktest {

// The player to move; -1 once the game is over.
inline int turn_of(const block& b)
{
    return std::int8_t(b[protocol::at::tableturn]);
}

// Whether the player to move is being skipped.
inline bool skipping(const block& b)
{
    return b[protocol::at::tableflags] & protocol::skipping;
}

// Whether two players' table states show the same table: equal up to their own hands.
inline bool same_table(const block& a, const block& b)
{
    const std::size_t shared = protocol::at::tablehand(protocol::maxplayers);
    return std::equal(a.begin(), a.begin() + shared, b.begin());
}

}  // namespace ruktest
