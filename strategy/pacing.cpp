#include "pacing.h"

namespace strategy {

bool maymove(const protocol::tablestate& table, int me)
{
    return me >= 0 && table.turn == me && (table.flags & protocol::skipping) == 0;
}

bool countdown(const protocol::tablestate& table, int me, std::int32_t& wait)
{
    if (!maymove(table, me))
        return false;
    if (--wait > 0)
        return false;
    wait = patience;
    return true;
}

}  // namespace strategy
