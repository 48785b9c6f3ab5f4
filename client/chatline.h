#pragma once
// The outgoing text line: the window thread puts a whole text line block in, the game
// connection takes it out on its next pass. A line put in before the last one went out
// replaces it.

#include "game/protocol.h"

#include <mutex>

class chatline {
public:
    // Keeps the block, cut to 255 bytes and a terminating zero.
    void put(const char* block);
    // Copies the waiting block into out and empties the cell; false when none waits.
    bool take(char (&out)[protocol::blocksize]);

private:
    std::mutex mutex;
    char text[protocol::blocksize] = {};
};
