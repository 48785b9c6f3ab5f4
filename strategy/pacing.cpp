/*
 * Paces moves: passes count down only while this seat may move.
 */
#include "pacing.h"

namespace strategy {

bool maymove(const protocol::tablestate& state, int me)
{
    return me >= 0 && state.turn == me && (state.flags & protocol::skipping) == 0;
}

bool countdown(const protocol::tablestate& state, int me, std::int32_t& wait)
{
    if (!maymove(state, me))
        return false;
    // Starting from 100, the hundredth counted pass reaches zero.
    if (--wait > 0)
        return false;
    wait = patience;
    return true;
}

}  // namespace strategy
