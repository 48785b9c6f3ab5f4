#pragma once
// A whole table in one small value, for the search to play games on quickly: the same rules
// as the server's, without its passes (a skipped player simply loses its turn).

#include "game/deck.h"
#include "game/generator.h"
#include "game/protocol.h"
#include "strategy/scored.h"

#include <cstdint>

namespace strategy {

struct simtable {
    int players = protocol::maxplayers;
    int turn = 0;
    bool reversed = false;
    int drawnum = 1;
    int placed = 0;
    std::uint8_t place[protocol::maxplayers] = {};
    std::uint8_t held[protocol::maxplayers] = {};
    std::uint8_t hand[protocol::maxplayers][protocol::handsize] = {};
    int drawcount = 0;
    std::uint8_t drawpile[decksize] = {};
    int discardcount = 0;
    std::uint8_t discardpile[decksize] = {};

    std::uint8_t top() const { return discardpile[discardcount - 1]; }
    // The player in turn makes move, which must be legal.
    void move(std::uint8_t m, generator& random);
    // The player who moves after the one in turn, when the turn passes on.
    int next() const;
    // The next player after the given one in the turn's direction still holding cards.
    int after(int player) const;
    // A move of the player in turn as the random level makes it.
    std::uint8_t randommove(generator& random) const;

private:
    void advance();
    void take(int player, int cards, generator& random);
    void rebuild(generator& random);
};

// Makes one move for the player in turn: at random when its bit is set in `randoms`, else by
// the scored choice; `at` is scratch space that one caller keeps between moves.
void step(simtable& table, generator& random, unsigned randoms, position& at);

// Plays on until the finishing place after the first `placed` ones is taken, or `limit`
// moves are made; returns who took it, or -1. The players of bit p in `randoms` move as the
// random level does (a playable card or colour at random), the others by the scored choice.
int playout(simtable& table, generator& random, int placed, unsigned randoms = 0, int limit = 2000);

// Mixes the first n cards uniformly (Fisher-Yates).
void mix(std::uint8_t* cards, int n, generator& random);

}  // namespace strategy
