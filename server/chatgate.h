#pragma once
// How fast one seat's chat is relayed: a few lines a second, more than anyone types. A player who
// floods chat as fast as the server reads (a line a pass) would otherwise fill every reader's
// status view and the server's log with some 24 kB a second. A line beyond the limit is neither
// relayed nor logged, only counted, and the count of a second goes to the log in one line once
// that second is over. Time is given by the caller, so that tests need not wait for it.

#include "kernel/OS.h"

class chatgate {
public:
    // At most lines in a second, counted from the first line of that second.
    static constexpr int lines = 5;
    static constexpr bigtime_t second = 1'000'000;

    // Whether a line at now goes out; one that does not is counted.
    bool let(bigtime_t now);
    // The lines held back in a second that is over at now, once; 0 when none were.
    int heldback(bigtime_t now);

private:
    // A second that is over ends: its count of lines held back waits to be told.
    void roll(bigtime_t now);

    bigtime_t start = 0;  // the first line of the current second
    int sent = 0;         // in it
    int held = 0;         // in it
    int untold = 0;       // held back in seconds that are over
};
