#pragma once
// The seats the server plays itself: a seat lost during a game once its grace has passed, and
// a seat filled with a computer player in the lobby. Each is played by the computer player's
// strategy at the server's level, with its pacing (100 passes in which the seat may move
// before each move), from the table states the seat would have been sent. Nothing here knows
// the network or the seats' names.

#include "game/protocol.h"
#include "kernel/OS.h"
#include "strategy/player.h"

#include <optional>

class house {
public:
    // grace: the passes a lost seat waits for its player; 0: the server never plays it.
    house(strategy::level level, int32 grace) : level(level), grace(grace)
    {
        strategy::player::ready(level);
    }

    // The seat's player is gone: its grace starts now.
    void lose(int player);
    // The seat has a player again (back, or a game's seat given up): the server stops.
    void release(int player);
    // One pass of a lost seat's grace; true in the pass in which it runs out.
    bool waited(int player);
    // The server plays the seat from now on.
    void sitin(int player, std::uint64_t seed);
    // A new game: every seat the server plays starts afresh.
    void newgame(std::uint64_t seed);

    bool plays(int player) const { return seat[player].has_value(); }
    // A table state the seat is shown.
    void show(int player, int players, const protocol::tablestate& table);
    // One pass of the seat's countdown: the move when it goes out now.
    std::optional<uint8> move(int player);

private:
    strategy::level level;
    int32 grace;
    int32 waiting[protocol::maxplayers] = {};  // passes left of a lost seat's grace; 0 none
    std::optional<strategy::player> seat[protocol::maxplayers];
};
