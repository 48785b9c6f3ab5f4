/*
 * Follows whose turn's time is running and reports an overdue turn in each pass until the turn
 * moves on; after a game it times the ask for another.
 */
#include "turnclock.h"

void turnclock::newgame()
{
    turnof = -1;
    finishing = false;
    askdeadline.reset();
}

std::optional<turnclock::overdue> turnclock::pass(const rules& judge, bigtime_t now)
{
    if (judge.over())
        return std::nullopt;
    if (judge.table.skipping) {
        // Whoever's turn follows the skip starts afresh, the one who played the skip too.
        turnof = -1;
        return std::nullopt;
    }
    if (judge.phase != rules::waiting)
        return std::nullopt;
    const int p = judge.table.turn;
    // A change of player starts a turn: a fresh deadline, and a new turn number that the seats use
    // to keep a loss's grace within one turn.
    if (p != turnof) {
        turnof = p;
        turns++;
        deadline = now + limit;
        finishing = false;
    }
    // A seat the computer plays is never overdue; past the deadline only the first report has
    // first set.
    if (limit == 0 || now < deadline || seated.at(p).computer)
        return std::nullopt;
    const overdue due{p, !finishing};
    finishing = true;
    return due;
}

void turnclock::gameover(bigtime_t now)
{
    if (limit > 0)
        askdeadline = now + limit;
}

bool turnclock::after(bigtime_t now)
{
    if (!askdeadline || now < *askdeadline)
        return false;
    // Cleared so that only one pass reports the ask time over.
    askdeadline.reset();
    return true;
}
