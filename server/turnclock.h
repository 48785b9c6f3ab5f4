#pragma once
// The turn clock: how long a connected player may take over a move, in passes. A turn's time
// starts when the turn comes to the player (a draw, or the colour still to choose after a
// wild card, is the same turn; the second a skipped player is shown is not its time) and runs
// while the seat's own player plays it. When it runs out the server makes the move with the
// computer's choice for the seat, and the rest of that turn (the card after a draw, a wild
// card's colour) in the passes after it; after three
// timeouts in a row the computer stands in for the player, who stays connected, until it sends
// a move or a line. After a game, the same time makes a seat that has not asked for another
// game ask. Time is passes: nothing here knows the clock or the network, and the dealer
// (server/dealer.h) tells what happens.

#include "game/protocol.h"
#include "kernel/OS.h"
#include "server/rules.h"
#include "server/seats.h"
#include "strategy/level.h"

#include <cstdint>
#include <optional>

class turnclock {
public:
    // limit: the passes a player has for a move; 0: no clock. The computer's choices follow
    // the table's rules.
    turnclock(seats& seated, strategy::level level, int32 limit, const game::tablerules& agreed)
        : seated(seated), level(level), limit(limit), agreed(agreed)
    {}

    // The passes a player has for a move; 0: no clock.
    int32 passes() const { return limit; }

    // A new game: its first turn starts the time afresh.
    void newgame();
    // A move the server makes for the player in turn.
    struct timeout {
        int player = 0;
        uint8 move = 0;
        bool told = true;       // a new timeout, to be told; false for the rest of its turn
        bool standing = false;  // the computer stands in for the player from now on
    };
    // One game pass, before the move of the pass is examined: the move the server makes for
    // the player in turn when its time runs out now (its choices following from seed).
    std::optional<timeout> pass(const rules& judge, std::uint64_t seed);
    // The seat's player made a move of its own: the timeouts in a row start again.
    void moved(int player);

    // The game is over: the time to ask for another starts.
    void gameover();
    // One pass after a game: true in the pass in which the time to ask runs out.
    bool after();

    // Timeouts in a row after which the computer stands in for the player.
    static constexpr int timeoutsinarow = 3;

private:
    seats& seated;
    strategy::level level;
    int32 limit;
    game::tablerules agreed;
    int turnof = -1;      // whose turn the time is running for
    int32 left = 0;       // passes left of it
    int finishing = -1;   // the player whose turn the server took over, to its end
    int32 afterleft = 0;  // passes left to ask for another game
};
