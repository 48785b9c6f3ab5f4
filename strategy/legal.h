#pragma once
// The moves a seat may make, from its own table state: the same play rule as the server's.

#include "game/protocol.h"

#include <cstdint>

namespace strategy {

// The move bytes to choose among, in order; returns how many. The four colours for an
// uncoloured wild on top; else every playable card of me's hand in hand order (a card held
// twice counts twice); else a draw.
int candidates(const protocol::tablestate& table, int me, std::uint8_t (&out)[protocol::handsize]);

}  // namespace strategy
