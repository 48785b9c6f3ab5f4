#pragma once
// A table of four as the rules see it: the draw pile, the discard pile and the hands, the
// turn and its direction, the open penalty and the finishing places; and what the rules do
// with them: the deal, the shuffle, the draw pile built again from the discards, a card taken
// and a card put, the legal moves, a move made, and the walk of the turn past the players who
// have finished. One small value that copies cheaply: the server's rules engine keeps one and
// paces it over its passes (server/rules.h); the search's playouts play whole games on copies
// (strategy/playout.h). Nothing here knows the network, the clock or a pass: a skip, for one,
// is a mark that the server shows for a second and a playout ends at once.
//
// Every card is in exactly one place, so the counts always add up to the deck's 108.
// Where the table's rules (game/tablerules.h) make a difference (the cards dealt, which card
// may follow an open penalty, what a draw takes and whether it keeps the turn), each is
// decided in one place: deal(), legalmoves() with card::playable(), and move().

#include "game/card.h"
#include "game/deck.h"
#include "game/generator.h"
#include "game/protocol.h"
#include "game/tablerules.h"

#include <cstdint>

namespace game {

struct table {
    tablerules rules;                    // what the table is played by; kept from deal to deal
    int players = protocol::maxplayers;  // the seats 0..players-1 play
    int turn = 0;                        // the player to move; -1 once the game is over
    bool reversed = false;               // the turn advances downward
    bool skipping = false;               // the player in turn is skipped and may not move
    int drawnum = 1;                     // the cards a draw takes now: 1, or the open penalty
    bool drawn = false;                  // under one draw: the player in turn has drawn
    int placed = 0;                      // hands emptied so far
    std::uint8_t place[protocol::maxplayers] = {};  // 0 still playing, else the finishing place
    std::uint8_t handcount[protocol::maxplayers] = {};
    std::uint8_t hand[protocol::maxplayers][protocol::handsize] = {};
    int drawcount = 0;
    std::uint8_t drawpile[decksize] = {};  // its top is the last card
    int discardcount = 0;
    std::uint8_t discardpile[decksize] = {};

    std::uint8_t top() const { return discardpile[discardcount - 1]; }
    bool over() const { return turn < 0; }
    // Every hand but one is empty: the game is decided, and ends at its next table state.
    bool decided() const { return placed >= players - 1; }
    // The table state's flags: the direction, the skip, and the penalty while one is open,
    // of the kind of the card on top (only a card of its value may follow it).
    std::uint8_t flags() const;

    // The whole deck, in its order, in the draw pile; the hands and the places empty.
    void reset();
    // Shuffles the deck, deals the rules' cards to each of the players in turn (each
    // player's in one go) and turns up the first card, reshuffling the rest while a wild card
    // would come up; player 0 moves first, upward, with no penalty open.
    void deal(generator& random, int players = protocol::maxplayers);
    // Mixes the draw pile: each of its orders equally likely.
    void shuffle(generator& random);
    // Moves n cards, one at a time, from the top of the draw pile to the end of the hand,
    // building the draw pile again from the discard pile when it runs out. Stops early when
    // every other card is in the hands.
    void cget(int player, int n, generator& random);
    // Moves the card at index of the hand onto the discard pile; the others keep their order.
    // An emptied hand takes the next finishing place.
    void cput(int player, int index);
    // The last index of the card in the hand, or -1.
    int exist(int player, std::uint8_t card) const;
    int total() const;

    // The legal moves of the player in turn (see legalmoves()); returns how many.
    int moves(std::uint8_t (&out)[protocol::handsize]) const;
    // The player in turn makes the move byte m: a card held and playable is played, a draw
    // takes drawnum cards, a colour 1..4 colours the wild on top. False when it changes
    // nothing (a card not held or not playable, a colour on a coloured top, a draw on an
    // uncoloured one, a colour outside 1..4), and the same player moves again. A draw and a
    // wild card keep the turn; any other move advances it, to a player who is then being
    // skipped after a skip (see endskip()). Under one draw, a draw after a draw takes no card
    // and advances the turn.
    bool move(std::uint8_t m, generator& random);
    // The skip ends: the turn advances past the skipped player.
    void endskip();

    // The next player after the given one, in the turn's direction, still holding cards.
    int after(int player) const;
    // The player who moves after the one in turn, when the turn advances.
    int next() const { return after(turn); }

    // The table state as player sees it: the shared table and that player's hand.
    protocol::tablestate seenby(int player) const;

private:
    void rebuild(generator& random);
    void play(int index);
};

// Mixes the first n cards: every order equally likely (Fisher-Yates).
void shuffle(std::uint8_t* cards, int n, generator& random);

// The moves to choose among for a player holding count cards of hand, with top on the
// discard pile while a draw takes drawnum cards, in order: the four colours for an
// uncoloured wild on top; else every playable card of the hand in hand order (a card held
// twice counts twice); else a draw. Returns how many. stacking: the table's rule (see
// card::playable()).
inline int legalmoves(const std::uint8_t* hand, int count, std::uint8_t top, int drawnum,
                      std::uint8_t (&out)[protocol::handsize], bool stacking = true)
{
    if (card::uncoloured(top)) {
        for (int c = card::red; c <= card::colours; c++)
            out[c - 1] = std::uint8_t(protocol::colourchoice + c);
        return card::colours;
    }
    int n = 0;
    for (int i = 0; i < count; i++) {
        if (card::playable(hand[i], top, drawnum, stacking))
            out[n++] = hand[i];
    }
    if (n == 0)
        out[n++] = protocol::draw;
    return n;
}
// The same from the table state that seat me was sent.
inline int legalmoves(const protocol::tablestate& seen, int me,
                      std::uint8_t (&out)[protocol::handsize], bool stacking = true)
{
    return legalmoves(seen.hand, me < 0 ? 0 : seen.handcount[me], seen.top, seen.drawnum, out,
                      stacking);
}

// The next player after from, upward or downward, among players, whose hand count is above
// zero; from itself when nobody else holds cards.
inline int nextholding(int from, bool reversed, int players, const std::uint8_t* handcount)
{
    int p = from;
    for (int tries = 0; tries < players; tries++) {
        p = reversed ? (players + p - 1) % players : (p + 1) % players;
        if (handcount[p] > 0)
            break;
    }
    return p;
}

inline int table::after(int player) const
{
    return nextholding(player, reversed, players, handcount);
}

// The moves are defined here, where the search's playouts see them: a playout makes a move in
// some sixty nanoseconds, and a call into another file would cost it a tenth of that.

inline void table::cget(int player, int n, generator& random)
{
    for (int k = 0; k < n; k++) {
        if (drawcount == 0 && discardcount > 1)
            rebuild(random);
        if (drawcount == 0)
            return;  // every other card is in the hands
        hand[player][handcount[player]++] = drawpile[--drawcount];
    }
}

inline void table::cput(int player, int index)
{
    discardpile[discardcount++] = hand[player][index];
    if (handcount[player] == 1)
        place[player] = std::uint8_t(++placed);
    handcount[player]--;
    for (int k = index; k < handcount[player]; k++)
        hand[player][k] = hand[player][k + 1];
}

inline int table::exist(int player, std::uint8_t c) const
{
    for (int k = handcount[player] - 1; k >= 0; k--) {
        if (hand[player][k] == c)
            return k;
    }
    return -1;
}

inline int table::moves(std::uint8_t (&out)[protocol::handsize]) const
{
    return legalmoves(hand[turn], handcount[turn], top(), drawnum, out, rules.stacking);
}

inline bool table::move(std::uint8_t m, generator& random)
{
    const std::uint8_t t = top();
    // Read signed, the colour choices 0xF1..0xF4 are negative, and a draw is 0: neither can
    // be looked up as a card, so a hand never turns a colour choice or a draw into a play.
    const int held = std::int8_t(m) > 0 ? exist(turn, m) : -1;
    if (held >= 0) {
        if (!card::playable(m, t, drawnum, rules.stacking))
            return false;
        play(held);
        return true;
    }
    if (card::uncoloured(t)) {
        // A colour choice: 1..4 in the low bits. Any other value chooses no colour (0 would
        // leave the wild uncoloured and hand the choice, and an open penalty, to the next
        // player), so it changes nothing.
        const int colour = protocol::chosencolour(m);
        if (colour < card::red || colour > card::colours)
            return false;
        discardpile[discardcount - 1] = card::withcolour(t, colour);
        turn = next();
        return true;
    }
    if (m == protocol::draw) {
        if (drawn) {  // the second draw of one draw: the turn passes without a card
            drawn = false;
            turn = next();
            return true;
        }
        cget(turn, drawnum, random);
        drawnum = 1;
        drawn = rules.onedraw;
        return true;  // the same player moves again
    }
    return false;  // a card not held
}

inline void table::play(int index)
{
    const std::uint8_t m = hand[turn][index];
    cput(turn, index);
    drawn = false;
    switch (card::value(m)) {
    case card::reverse:
        reversed = !reversed;
        break;
    case card::skip:
        skipping = true;
        break;
    case card::drawtwo:
        drawnum = drawnum <= 1 ? 2 : drawnum + 2;
        break;
    case card::wild:
        return;  // the same player chooses the colour
    case card::wilddrawfour:
        drawnum = drawnum <= 1 ? 4 : drawnum + 4;
        return;
    default:
        break;
    }
    turn = next();
}

}  // namespace game
