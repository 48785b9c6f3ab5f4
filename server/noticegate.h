#pragma once
// How often one seat's notices ("lost", "back", "computer", ...) go out: a few a second. A
// player who drops and retakes a seat a hundred times a second would otherwise flood every
// reader with notices. A notice beyond the limit waits in place of the one of that seat that
// waited before it (only the seat's latest news counts), and goes out once the limit allows.
// Time is given by the caller, so that tests need not wait for it.

#include "game/protocol.h"
#include "kernel/OS.h"

#include <array>

class noticegate {
public:
    // At most burst notices at once, and one more for each quarter of a second since.
    static constexpr int burst = 4;
    static constexpr bigtime_t every = 250'000;

    using block = std::array<char, protocol::blocksize>;

    // The notice goes out now (true), or waits in place of any that waited (false). toself:
    // whether the seat's own player hears it too.
    bool offer(const char* notice, bool toself, bigtime_t now);
    // The notice that waited, once it may go out: true, and it has left the gate.
    bool due(bigtime_t now, block& notice, bool& toself);

private:
    // Takes a token when one is there.
    bool take(bigtime_t now);

    int tokens = burst;
    bigtime_t refilled = 0;  // when the last token came
    bool waiting = false;
    bool waitingtoself = false;
    block waited = {};
};
