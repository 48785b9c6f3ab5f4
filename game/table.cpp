#include "table.h"

#include <algorithm>
#include <utility>

namespace game {

void shuffle(std::uint8_t* cards, int n, generator& random)
{
    for (int i = n - 1; i > 0; i--)
        std::swap(cards[i], cards[random.below(std::uint32_t(i + 1))]);
}

int legalmoves(const std::uint8_t* hand, int count, std::uint8_t top, int drawnum,
               std::uint8_t (&out)[protocol::handsize])
{
    if (card::uncoloured(top)) {
        for (int c = card::red; c <= card::colours; c++)
            out[c - 1] = std::uint8_t(protocol::colourchoice + c);
        return card::colours;
    }
    int n = 0;
    for (int i = 0; i < count; i++) {
        if (card::playable(hand[i], top, drawnum))
            out[n++] = hand[i];
    }
    if (n == 0)
        out[n++] = protocol::draw;
    return n;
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
    return f;
}

void table::reset()
{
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
        cget(p, card::dealsize, random);
    while (card::uncoloured(drawpile[drawcount - 1]))
        shuffle(random);
    turn = 0;
    reversed = false;
    skipping = false;
    drawnum = 1;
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

void table::cget(int player, int n, generator& random)
{
    for (int k = 0; k < n; k++) {
        if (drawcount == 0 && discardcount > 1)
            rebuild(random);
        if (drawcount == 0)
            return;  // every other card is in the hands
        hand[player][handcount[player]++] = drawpile[--drawcount];
    }
}

void table::cput(int player, int index)
{
    discardpile[discardcount++] = hand[player][index];
    if (handcount[player] == 1)
        place[player] = std::uint8_t(++placed);
    handcount[player]--;
    for (int k = index; k < handcount[player]; k++)
        hand[player][k] = hand[player][k + 1];
}

int table::exist(int player, std::uint8_t c) const
{
    for (int k = handcount[player] - 1; k >= 0; k--) {
        if (hand[player][k] == c)
            return k;
    }
    return -1;
}

int table::total() const
{
    int sum = drawcount + discardcount;
    for (int p = 0; p < protocol::maxplayers; p++)
        sum += handcount[p];
    return sum;
}

int table::moves(std::uint8_t (&out)[protocol::handsize]) const
{
    return legalmoves(hand[turn], handcount[turn], top(), drawnum, out);
}

bool table::move(std::uint8_t m, generator& random)
{
    const std::uint8_t t = top();
    // Read signed, the colour choices 0xF1..0xF4 are negative, and a draw is 0: neither can
    // be looked up as a card, so a hand never turns a colour choice or a draw into a play.
    const int held = std::int8_t(m) > 0 ? exist(turn, m) : -1;
    if (held >= 0) {
        if (!card::playable(m, t, drawnum))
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
        cget(turn, drawnum, random);
        drawnum = 1;
        return true;  // the same player moves again
    }
    return false;  // a card not held
}

void table::play(int index)
{
    const std::uint8_t m = hand[turn][index];
    cput(turn, index);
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
