#pragma once
// The server's command line: "-t<seconds>", how long a seat lost during a game waits for its
// player before the server plays it itself (20 by default; 0: never), and "-l<level>", the
// level at which the server plays such seats (good by default). The last of each counts;
// other arguments are ignored.

#include "kernel/OS.h"
#include "strategy/level.h"

#include <string>

// Time is counted in passes of the server's loop, a hundred to the second, as everywhere in
// the game.
constexpr int32 passespersecond = 100;

struct serveroptions {
    int32 grace = 20 * passespersecond;  // passes; 0: the computer never sits in
    strategy::level level = strategy::level::good;
};

// False, with the sentence that says why in why, when a value is not one the option takes.
bool readserveroptions(int argc, const char* const* argv, serveroptions& options, std::string& why);
