#include "playout.h"

#include "game/card.h"
#include "strategy/scored.h"

#include <utility>

namespace strategy {

void mix(std::uint8_t* cards, int n, generator& random)
{
    for (int i = n - 1; i > 0; i--)
        std::swap(cards[i], cards[random.below(std::uint32_t(i + 1))]);
}

int simtable::after(int player) const
{
    int t = player;
    for (int tries = 0; tries < players; tries++) {
        t = reversed ? (players + t - 1) % players : (t + 1) % players;
        if (held[t] > 0)
            break;
    }
    return t;
}

int simtable::next() const
{
    return after(turn);
}

void simtable::advance()
{
    turn = next();
}

void simtable::rebuild(generator& random)
{
    for (int i = 0; i < discardcount - 1; i++)
        drawpile[i] = card::asdealt(discardpile[i]);
    discardpile[0] = discardpile[discardcount - 1];
    drawcount = discardcount - 1;
    discardcount = 1;
    mix(drawpile, drawcount, random);
}

void simtable::take(int player, int cards, generator& random)
{
    for (int k = 0; k < cards; k++) {
        if (drawcount == 0 && discardcount > 1)
            rebuild(random);
        if (drawcount == 0)
            return;
        hand[player][held[player]++] = drawpile[--drawcount];
    }
}

void simtable::move(std::uint8_t m, generator& random)
{
    const int p = turn;
    if (card::uncoloured(top())) {
        discardpile[discardcount - 1] = card::withcolour(top(), protocol::chosencolour(m));
        advance();
        return;
    }
    if (m == protocol::draw) {
        take(p, drawnum, random);
        drawnum = 1;
        return;  // the same player moves again
    }
    std::uint8_t* cards = hand[p];
    for (int i = held[p] - 1; i >= 0; i--) {
        if (cards[i] == m) {
            cards[i] = cards[--held[p]];
            break;
        }
    }
    discardpile[discardcount++] = m;
    if (held[p] == 0)
        place[p] = std::uint8_t(++placed);
    switch (card::value(m)) {
    case card::reverse:
        reversed = !reversed;
        advance();
        break;
    case card::skip:
        advance();
        advance();
        break;
    case card::drawtwo:
        drawnum = drawnum <= 1 ? 2 : drawnum + 2;
        advance();
        break;
    case card::wild:
        break;  // the same player chooses the colour
    case card::wilddrawfour:
        drawnum = drawnum <= 1 ? 4 : drawnum + 4;
        break;
    default:
        advance();
        break;
    }
}

std::uint8_t simtable::randommove(generator& random) const
{
    if (card::uncoloured(top()))
        return std::uint8_t(protocol::colourchoice + card::red + int(random.below(card::colours)));
    std::uint8_t playable[protocol::handsize];
    int n = 0;
    for (int i = 0; i < held[turn]; i++) {
        if (card::playable(hand[turn][i], top(), drawnum))
            playable[n++] = hand[turn][i];
    }
    return n == 0 ? protocol::draw : playable[random.below(std::uint32_t(n))];
}

void step(simtable& table, generator& random, unsigned randoms, position& at)
{
    const int p = table.turn;
    if ((randoms >> p) & 1) {
        table.move(table.randommove(random), random);
        return;
    }
    at.hand = table.hand[p];
    at.held = table.held[p];
    at.top = table.top();
    at.drawnum = table.drawnum;
    at.nextheld = table.held[table.next()];
    table.move(scoredmove(at), random);
}

int playout(simtable& table, generator& random, int placed, unsigned randoms, int limit)
{
    position at;  // made once: what a playout does not know of the others stays empty
    for (int n = 0;; n++) {
        if (table.placed > placed) {
            for (int p = 0; p < table.players; p++) {
                if (table.place[p] == placed + 1)
                    return p;
            }
        }
        if (table.placed >= table.players - 1 || n == limit)
            return -1;
        step(table, random, randoms, at);
    }
}

}  // namespace strategy
