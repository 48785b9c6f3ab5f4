#include "gamestate.h"

#include <cstring>

bool gamestate::applylist(protocol::constblock block)
{
    if (!protocol::readlist(block, *this))
        return false;
    std::memcpy(myname, name[myno], protocol::namesize);
    return true;
}

bool gamestate::applytable(protocol::constblock block)
{
    return protocol::readtable(block, players, myno, *this);
}

bool gamestate::maymove() const
{
    return myno >= 0 && turn == myno && (flags & protocol::skipping) == 0;
}
