/*
 * Takes server blocks and lines into the client's copy of the game, each only when its reader
 * accepts it, and says whether this client may move.
 */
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
    // No turn but a discard pile means a game just ended; the next table with a turn clears its
    // standings and champion.
    const bool wasover = turn < 0 && discardcount != 0;
    if (!protocol::readtable(block, players, myno, *this))
        return false;
    if (wasover && turn >= 0) {  // the next deal: the last game's standings are done
        standings.clear();
        champion.reset();
    }
    return true;
}

bool gamestate::applyline(const char* text)
{
    notice::standing winner;
    if (notice::readmatch(text, winner)) {
        champion = winner;
        return true;
    }
    return notice::readrules(text, rules) || notice::readstandings(text, standings);
}

bool gamestate::maymove() const
{
    return myno >= 0 && turn == myno && (flags & protocol::skipping) == 0;
}
