#pragma once
// The server's rules engine: a table of four (game/table.h) and the turn loop that paces it
// over the server's passes, a state machine that the server drives one pass at a time. A
// turn is announced (the table states go out), the move of the player in turn is waited for,
// accepted, and examined in the next pass; a skipped player is shown for a hundred passes
// before the turn advances. Nothing here reads the network or the clock, so a test can play
// a whole game pass by pass.

#include "game/generator.h"
#include "game/table.h"
#include "kernel/OS.h"

class rules {
public:
    enum phase_t { announce, waiting, moved };

    // Shuffles from seed, deals the table's cards (table.rules) to each of the players' hands
    // and turns up the first card; the game is played by that many players from now on. The same seed gives
    // the same deal and the same rebuilt draw piles.
    void deal(unsigned seed, int players = protocol::maxplayers);

    // The start of a pass in the announce phase: decides whether the game is over (turn
    // -1). The caller sends the table states either way; false means the game has ended.
    bool begin();
    // The rest of a pass: the skip counted down, an accepted move examined and the turn
    // advanced, in that order.
    void proceed();
    // A move block from player: taken only from the player in turn while the server waits
    // for that player's move and no skip is pending.
    bool accept(int player, uint8 move);

    bool over() const { return table.over(); }
    int players() const { return table.players; }

    game::table table;
    int32 skipwait = 0;  // passes left to show the skipped player
    phase_t phase = announce;
    uint8 move = 0;  // the accepted move, examined in the next pass
    int moves = 0;   // made in this game: the moves that changed the table

    static constexpr int32 skippasses = 100;

private:
    void examine();

    generator random;  // the shuffles', seeded at the deal
};
