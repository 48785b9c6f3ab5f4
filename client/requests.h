#pragma once
// Move requests: what the person asked for with a click on the table, as the integer cell
// request that the game connection takes on its next pass.
//   0 none, 1 the draw pile, 2 + i the hand card at position i, -c the colour c (1..4).

#include "kernel/OS.h"

namespace requests {
constexpr int32 none = 0;
constexpr int32 draw = 1;
constexpr int32 card(int i)
{
    return 2 + i;
}
constexpr int32 colour(int c)
{
    return -c;
}
}  // namespace requests
