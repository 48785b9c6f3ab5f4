#pragma once
// The seats the server plays itself: a seat lost during a game once its grace has passed, a
// seat filled with a computer player in the lobby, and a seat whose player the turn clock
// found away (server/turnclock.h) while it stays connected. Each is played by the computer player's
// strategy at the server's level, with its pacing (100 passes in which the seat may move before
// each move), from the table states the seat would have been sent. What a seat keeps for it
// lives in the seat's record (server/seats.h); this is what is done with it. Nothing here knows
// the network.

#include "game/protocol.h"
#include "kernel/OS.h"
#include "server/rules.h"
#include "server/seats.h"
#include "strategy/level.h"

#include <cstdint>
#include <functional>
#include <optional>

class computers {
public:
    // grace: the passes a lost seat waits for its player; 0: the server never plays it. The
    // computer plays by the table's rules.
    computers(seats& seated, strategy::level level, int32 grace, const game::tablerules& agreed);

    // A computer player takes the next seat in the lobby, under the name "computer <k>"; its
    // number, or -1 when the table is full.
    int join(int k);
    // The seat's player is gone (from the deal on): nobody plays it, and its grace starts now.
    // False when it was not live.
    bool lose(int player);
    // A new game: every seat the computer plays starts afresh, its choices following from the
    // game's seed.
    void newgame(std::uint64_t seed);
    // One game pass: the lost seats whose grace runs out now are played by the computer from
    // now on, its choices following from seed, each shown the table and then told to satin();
    // then every seat the computer plays counts down, and a move that is due is offered to the
    // rules.
    void pass(rules& judge, std::uint64_t seed, const std::function<void(int)>& satin);
    // A table state for the seat: taken in when the computer plays it, then true, or stands
    // in for its connected player (server/turnclock.h), who is sent it as well (false).
    bool show(int player, int players, const protocol::tablestate& state);

private:
    // One pass of a lost seat's grace; true in the pass in which it runs out, and the computer
    // plays the seat from then on.
    bool sitin(int player, std::uint64_t seed);
    // Who the computer plays the seat as: the seat's computer player, or the stand-in for its
    // player; null when its player plays it.
    strategy::player* playing(int player);
    // One pass of the seat's countdown, when the computer plays it: the move when it is due.
    std::optional<uint8> move(int player);
    // A computer player at the level whose choices follow from seed.
    seat::bycomputer newplayer(std::uint64_t seed) const;

    seats& seated;
    strategy::level level;
    int32 grace;
    game::tablerules agreed;  // the table's rules
};
