#pragma once
// The seconds the person has left for a move, once the server has said its turn clock ("turn
// clock : 90 s" at each game's start). They run from the table state that gives this client
// its turn (a skip's second not counted, as the server counts it; a draw or a wild card's
// colour is the same turn), and are told in the status view in the last 15 seconds only, one
// line a second, each taking the place of the one before. The clock is read by the caller.

#include "kernel/OS.h"

#include <string>

class turncountdown {
public:
    // The server's limit in seconds, told at a game's start.
    void setlimit(int seconds) { limit = seconds; }
    // A table state was taken in at now; mine: this client may move on it.
    void table(bool mine, bigtime_t now);
    // What to show at now: "your turn: 12 s left" when the second shown changes in the last
    // 15 seconds of this client's turn; empty otherwise.
    std::string tick(bigtime_t now);
    static constexpr int shownfrom = 15;  // seconds

private:
    int limit = 0;         // seconds; 0: the server has no clock
    bigtime_t since = -1;  // when this client's turn began; -1: not its turn
    int shown = -1;        // the seconds last told this turn; -1: none yet
};
