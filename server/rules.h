#pragma once
// The game's rules: the deal, and the turn loop as a state machine that the server drives
// one pass at a time. Nothing here reads the network or the clock, so a test can play a
// whole game pass by pass.

#include "server/piles.h"

class rules : public piles {
public:
    enum phase_t { announce, waiting, moved, advancing };

    // Shuffles, deals seven cards to each of the players' hands and turns up the first card.
    // The game is played by that many players from now on.
    void deal(int players = protocol::maxplayers);

    // The start of a pass in the announce phase: decides whether the game is over (turn
    // -1). The caller sends the table state either way; false means the game has ended.
    bool begin();
    // The rest of a pass: the skip countdown, the examination of an accepted move and the
    // advance of the turn, in that order.
    void step();
    // A move block from player: taken only from the player in turn while the server waits
    // for that player's move and no skip is pending.
    bool accept(int player, uint8 move);

    bool over() const { return turn < 0; }
    // The table state as player sees it: the shared table and that player's hand.
    protocol::tablestate tablefor(int player) const;

    int players() const { return seated; }

    int8 turn = 0;
    uint8 flags = 0;
    int8 drawnum = 1;
    int32 skipwait = 0;
    phase_t phase = announce;
    uint8 move = 0;  // the accepted move, examined in the next pass

    static constexpr int32 skippasses = 100;

private:
    void examine();
    void play(int index);
    // The turn goes to the next player who still holds cards.
    void advance();

    int32 seated = protocol::maxplayers;
};
