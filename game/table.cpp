/*
 * Holds the cards of one game: the draw and discard piles, each seat's hand and place, and the
 * turn state. deal starts a game with reset, a shuffle, rules.cards for each seated player through
 * cget, and a turned-up card. rebuild reuses the discard pile, and seenby gives one player's view
 * of the table.
 */
#include "table.h"

#include <algorithm>
#include <utility>

namespace game {

void shuffle(std::uint8_t* cards, int n, generator& random)
{
    // From the last position down, each card swaps with the one at the index random.below(i + 1)
    // returns.
    for (int i = n - 1; i > 0; i--)
        std::swap(cards[i], cards[random.below(std::uint32_t(i + 1))]);
}

std::uint8_t table::flags() const
{
    std::uint8_t f = 0;
    if (reversed)
        f |= protocol::reversed;
    if (skipping)
        f |= protocol::skipping;
    // A penalty stays open until a draw takes it, and only a card of its own value may follow
    // it: the card on top tells its kind.
    if (drawnum > 1 && card::value(top()) == card::drawtwo)
        f |= protocol::drawtwoopen;
    if (drawnum > 1 && card::value(top()) == card::wilddrawfour)
        f |= protocol::drawfouropen;
    if (drawn)
        f |= protocol::drawn;
    return f;
}

void table::reset()
{
    // Places and hand counts are cleared for all four seats, not only the seated ones, so total
    // adds zeros for empty seats.
    std::copy(deck.begin(), deck.end(), drawpile);
    drawcount = decksize;
    discardcount = 0;
    placed = 0;
    std::fill(std::begin(handcount), std::end(handcount), std::uint8_t(0));
    std::fill(std::begin(place), std::end(place), std::uint8_t(0));
}

void table::deal(generator& random, int seated)
{
    players = seated;
    reset();
    shuffle(random);
    for (int p = 0; p < players; p++)
        cget(p, rules.cards, random);
    // The remaining draw pile is reshuffled until its top card is coloured, leaving the dealt
    // hands as they are.
    while (card::uncoloured(drawpile[drawcount - 1]))
        shuffle(random);
    turn = 0;
    reversed = false;
    skipping = false;
    drawnum = 1;
    drawn = false;
    discardpile[discardcount++] = drawpile[--drawcount];
}

void table::shuffle(generator& random)
{
    game::shuffle(drawpile, drawcount, random);
}

void table::rebuild(generator& random)
{
    // Every card but the top goes back, bottom card first, losing a chosen wild colour.
    for (int i = 0; i < discardcount - 1; i++)
        drawpile[i] = card::asdealt(discardpile[i]);
    discardpile[0] = discardpile[discardcount - 1];
    drawcount = discardcount - 1;
    discardcount = 1;
    shuffle(random);
}

int table::total() const
{
    // Sums every pile and all four hand counts.
    int sum = drawcount + discardcount;
    for (int p = 0; p < protocol::maxplayers; p++)
        sum += handcount[p];
    return sum;
}

void table::endskip()
{
    skipping = false;
    turn = next();
}

protocol::tablestate table::seenby(int player) const
{
    protocol::tablestate t;
    t.turn = std::int8_t(turn);
    t.flags = flags();
    t.drawnum = std::int8_t(drawnum);
    // Seats from players on keep the zero defaults of tablestate.
    for (int k = 0; k < players; k++) {
        t.place[k] = std::int8_t(place[k]);
        t.handcount[k] = handcount[k];
    }
    t.drawcount = std::uint8_t(drawcount);
    t.discardcount = std::uint8_t(discardcount);
    t.top = top();
    std::copy(hand[player], hand[player] + handcount[player], t.hand);
    return t;
}

}  // namespace game
