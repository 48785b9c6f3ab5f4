#include "gamestate.h"

#include <cstring>

namespace {

uint8 byte(const char* block, std::size_t at)
{
    return uint8(block[at]);
}

}  // namespace

bool gamestate::applylist(const char* block)
{
    const int count = int8(block[2]);
    const int me = int8(block[1]);
    if (count < 1 || count > protocol::maxplayers || me < 0 || me >= count)
        return false;
    players = count;
    for (int i = 0; i < count; i++) {
        std::memcpy(name[i], block + protocol::listname(i), protocol::namesize - 1);
        name[i][protocol::namesize - 1] = 0;
    }
    myno = me;
    std::memcpy(myname, name[me], protocol::namesize);
    return true;
}

bool gamestate::applytable(const char* block)
{
    const int n = players;
    if (myno < 0)
        return false;
    for (int k = 0; k < n; k++) {
        if (byte(block, protocol::tablehandcount(n, k)) > protocol::handsize)
            return false;
    }
    turn = int8(block[protocol::tableturn]);
    flags = byte(block, protocol::tableflags);
    drawnum = int8(block[protocol::tabledrawnum]);
    for (int k = 0; k < n; k++) {
        place[k] = int8(block[protocol::tableplace(k)]);
        handcount[k] = byte(block, protocol::tablehandcount(n, k));
    }
    drawcount = byte(block, protocol::tabledrawcount(n));
    discardcount = byte(block, protocol::tablediscardcount(n));
    top = byte(block, protocol::tabletop(n));
    std::memcpy(hand, block + protocol::tablehand(n), handcount[myno]);
    return true;
}

bool gamestate::maymove() const
{
    return myno >= 0 && turn == myno && (flags & protocol::skipping) == 0;
}
