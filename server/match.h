#pragma once
// The score of a game night at one table. After each game every seat gets points by its place
// (1st 3, 2nd 2, 3rd 1, 4th 0) on its total, which lives in the seat's record (server/seats.h):
// so a seat keeps its total across a loss and a comeback, and what the server wins while it
// plays the seat counts for the seat. With match points, the first seat whose total reaches
// them wins the match, and every total starts again at the next deal.

#include "game/notices.h"
#include "kernel/OS.h"
#include "server/seats.h"

#include <cstdint>

class match {
public:
    // target: the points that win the match; 0: no match, the totals only grow.
    explicit match(int32 target) : target(target) {}

    // The points for a finishing place, 1..4; 0 stands for the one who still held cards.
    static int pointsfor(int place);

    // The next deal: after a won match every total starts again.
    void newgame(seats& seated);
    // A game is over with these places (0: still holding cards): each seat's points go on its
    // total. The seat that wins the match now, or -1: the highest total that reaches the
    // target, the first in seat order among equals.
    int score(seats& seated, const std::uint8_t* place);

    // The standings line of the seats' totals.
    static void standings(notice::text& out, const seats& seated);

private:
    int32 target;
    bool won = false;  // the last game ended the match
};
