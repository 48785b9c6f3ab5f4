#pragma once
// How fast one seat's chat is relayed: a few lines a second, more than anyone types. A player who
// floods chat as fast as the server reads (a line a pass) would otherwise fill every reader's
// status view and the server's log with some 24 kB a second. A line beyond the limit is neither
// relayed nor logged, only counted, and the count goes to the log in one line a second at most.
// Time is given by the caller, so that tests need not wait for it.

#include "kernel/OS.h"

class chatgate {
public:
    // At most lines in any second.
    static constexpr int lines = 8;
    static constexpr bigtime_t second = 1'000'000;

    // Whether a line at now goes out; one that does not is counted.
    bool let(bigtime_t now);
    // The lines held back since the first one not yet told, once a second has passed since it;
    // 0 until then, and when none were.
    int heldback(bigtime_t now);

private:
    bigtime_t sent[lines] = {};  // when the last lines went out, the oldest at next once full
    int count = 0;
    int next = 0;
    int held = 0;             // not yet told
    bigtime_t heldsince = 0;  // the first of them
};
