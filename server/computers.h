#pragma once
// The seats the server plays itself, and the one place where the server makes a computer player:
// a seat filled in the lobby, a seat lost during a game once its grace is over, a seat whose
// player the turn clock found away (server/turnclock.h), and the single move the clock makes
// when a player's time runs out. Each is the computer player's strategy at the server's level,
// by the table's rules, with its pacing (100 passes in which the seat may move before each
// move), from the table states the seat would have been sent. What a seat keeps for it lives in
// the seat's record (server/seats.h); this is what is done with it. Nothing here knows the
// network or reads the clock.

#include "game/protocol.h"
#include "game/tablerules.h"
#include "kernel/OS.h"
#include "server/rules.h"
#include "server/seats.h"
#include "strategy/level.h"

#include <cstdint>
#include <functional>
#include <optional>

class computers {
public:
    // grace: how long a lost seat waits for its player, in microseconds; 0: the server never
    // plays it. The computer plays by the table's rules, which the caller keeps.
    computers(seats& seated, strategy::level level, bigtime_t grace,
              const game::tablerules& agreed);

    // A computer player takes the next seat in the lobby, under the name "computer <k>"; its
    // number, or -1 when the table is full.
    int join(int k);
    // The seat's player is gone (from the deal on) at now, in the turn given: nobody plays it,
    // and its grace starts, unless a loss in the same turn started it already. False when it
    // was not live.
    bool lose(int player, bigtime_t now, long turn);
    // A new game: every seat the computer plays starts afresh, its choices following from the
    // game's seed.
    void newgame(std::uint64_t seed);
    // One game pass at now: the lost seats whose grace is over are played by the computer from
    // now on, its choices following from seed, each shown the table and then told to satin();
    // then every seat the computer plays counts down, and a move that is due is offered to the
    // rules.
    void pass(rules& judge, std::uint64_t seed, bigtime_t now,
              const std::function<void(int)>& satin);
    // The move the computer would make for the player in turn, from what its seat is shown.
    std::uint8_t choose(const rules& judge, std::uint64_t seed) const;
    // The computer plays the player's seat from now on, for the reason given (a player away,
    // or kept to the end of the game), starting from the table as the seat sees it.
    void standin(int player, const rules& judge, std::uint64_t seed, sitin why);
    // A table state for the seat: taken in when the computer plays it, then true; or stands
    // in for its connected player, who is sent it as well (false).
    bool show(int player, int players, const protocol::tablestate& state);

private:
    // A computer player at the level whose choices follow from seed, by the table's rules.
    strategy::player newplayer(std::uint64_t seed) const;
    // The same, having seen the table as the player sees it.
    strategy::player seeing(int player, const rules& judge, std::uint64_t seed) const;

    seats& seated;
    strategy::level level;
    bigtime_t grace;
    const game::tablerules& agreed;
};
