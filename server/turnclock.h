#pragma once
// The turn clock: how long a player may take over a turn. A turn's time runs from the pass in
// which the turn came to the player, whether its seat is connected or not: a draw, or the colour
// still to choose after a wild card, is the same turn, and neither a loss nor a comeback starts
// it again. A skipped player's second is nobody's time, and every turn after a skip is a fresh
// one, even when it comes back to the same player. When the time is over and the computer does
// not play the seat, the clock says so in every pass until the turn has passed on: the dealer
// makes the move with the computer's choice, and the rest of that turn (the card after a draw,
// a wild card's colour) in the passes after it. After a game, the same time makes a seat that
// has not asked for another game ask.
//
// Time is given by the caller as a deadline's "now" on a monotonic clock, in microseconds, and
// never read here, so that tests drive the clock pass by pass with a time of their own. The
// dealer (server/dealer.h) tells what happens, and the seats count the timeouts.

#include "kernel/OS.h"
#include "server/rules.h"
#include "server/seats.h"

#include <optional>

class turnclock {
public:
    // limit: the time a player has for a turn, in microseconds; 0: no clock.
    turnclock(const seats& seated, bigtime_t limit) : seated(seated), limit(limit) {}

    // The time a player has for a turn; 0: no clock.
    bigtime_t time() const { return limit; }

    // A new game: its first turn starts the time afresh.
    void newgame();
    // The player in turn whose time is over: its first move (a timeout, to be told), or the
    // rest of the same turn (not told again).
    struct overdue {
        int player = 0;
        bool first = true;
    };
    // One game pass at now, before the move of the pass is examined: follows the turn, and says
    // whose time is over.
    std::optional<overdue> pass(const rules& judge, bigtime_t now);
    // A number that changes every time a turn starts; a loss in the same turn keeps its grace.
    long turn() const { return turns; }

    // The game is over at now: the time to ask for another starts.
    void gameover(bigtime_t now);
    // One pass after a game at now: true in the first pass in which the time to ask is over.
    bool after(bigtime_t now);

private:
    const seats& seated;
    bigtime_t limit;
    int turnof = -1;                       // the player whose turn's time is running; -1: none yet
    long turns = 0;                        // turns started
    bigtime_t deadline = 0;                // when that turn's time is over
    bool finishing = false;                // the server has made a move of this turn
    std::optional<bigtime_t> askdeadline;  // when the seats that have not asked ask
};
