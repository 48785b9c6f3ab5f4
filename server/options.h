#pragma once
// The server's command line: "-t SECONDS", how long a seat lost during a game waits for its
// player before the server plays it itself (20 by default; 0: never), and "-l LEVEL", the
// level at which the server plays such seats (good by default), each also written as one
// argument ("-t30"). The last of each counts; anything else is refused (program/options.h).
// "-p PORT", the TCP port it listens on (60001 by default), and "-c SECONDS", the turn clock:
// how long a connected player may take for a move before the server makes it (90 by default;
// 0: no clock).
//
// A game night: "-r RULES", the table's rules (game/tablerules.h), and "-m POINTS", a match
// won by the first seat whose total reaches the points; either makes the table keep its
// score (server/match.h) and record each game (server/records.h). "--standings" prints the
// totals of the recorded games instead of opening a table. "-P PASSWORD": the password that a
// join must carry (a private table).

#include "game/protocol.h"
#include "game/tablerules.h"
#include "kernel/OS.h"
#include "program/options.h"
#include "strategy/level.h"

#include <string>

// The grace and the turn clock are times on the monotonic clock, in microseconds
// (system_time()), so that no trick with the passes stretches them.
constexpr bigtime_t microsecondspersecond = 1'000'000;

struct serveroptions {
    bigtime_t grace = 20 * microsecondspersecond;  // 0: the computer never sits in
    strategy::level level = strategy::level::good;
    int port = protocol::port;
    bigtime_t clock = 90 * microsecondspersecond;  // 0: a player may take as long as it likes

    game::tablerules rules;
    int32 matchpoints = 0;   // 0: no match
    bool standings = false;  // print the recorded standings and end

    // Whether the table is a game night's: other rules than the default or a match. A table
    // without either plays the game as it has always been, with no score.
    bool night() const { return !rules.standard() || matchpoints > 0; }
    std::string password = "";  // -P: a join must carry it; empty: anyone may join
};

// The server's options, whose values go into options as the arguments are read.
commandline servercommandline(serveroptions& options);
