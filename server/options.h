#pragma once
// The server's command line: "-t SECONDS", how long a seat lost during a game waits for its
// player before the server plays it itself (20 by default; 0: never), and "-l LEVEL", the
// level at which the server plays such seats (good by default), and "-P PASSWORD", the password
// that a join must carry (a private table), each also written as one argument ("-t30"). The last of each counts; anything else is refused (program/options.h).

#include "kernel/OS.h"
#include "program/options.h"
#include "strategy/level.h"

#include <string>

// Time is counted in passes of the server's loop, a hundred to the second, as everywhere in
// the game.
constexpr int32 passespersecond = 100;

struct serveroptions {
    int32 grace = 20 * passespersecond;  // passes; 0: the computer never sits in
    strategy::level level = strategy::level::good;
    std::string password = "";  // -P: a join must carry it; empty: anyone may join
};

// The server's options, whose values go into options as the arguments are read.
commandline servercommandline(serveroptions& options);
