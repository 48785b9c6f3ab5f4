#include "scored.h"

#include "game/card.h"
#include "game/protocol.h"
#include "strategy/memory.h"

namespace strategy {

namespace {

// Weights of the rules of thumb, chosen with the strategy bench against three random
// players. A draw keeps the turn, so what counts is to hold cards that will fit.
constexpr int holdwild = 100;    // a wild card is kept for when nothing else fits
constexpr int holddrawtwo = 20;  // a draw two is kept to pass a penalty on
constexpr int attack = 60;       // a draw card or skip while the next player is nearly out
constexpr int nearlyout = 3;     // cards the next player holds that make it a threat
constexpr int lacks = 20;        // the next player could not follow this colour before
constexpr int perheld = 6;       // play from the colour held most, keeping the others
constexpr int pervalue = 6;      // play a value held twice: its twin still changes colour
constexpr int pergone = 1;       // play a colour of which many cards lie on the discard pile,
                                 // which the others are less likely to follow

int colourscore(const int (&held)[16], unsigned nextlacks, int c)
{
    return held[c] * 10 + ((nextlacks >> c) & 1 ? 5 : 0);
}

int cardscore(const position& at, const int (&held)[16], const int (&values)[16], std::uint8_t c)
{
    const int value = card::value(c);
    const bool threat = at.nextheld <= nearlyout;
    if (card::wildkind(c))
        return -holdwild + (value == card::wilddrawfour && threat ? attack : 0);
    const int colour = card::colour(c);
    int score = perheld * held[colour];
    if ((at.nextlacks >> colour) & 1)
        score += lacks;
    score += pergone * at.gone[colour];
    if (value == card::skip)
        score += threat ? attack : 0;
    if (value == card::drawtwo)
        score += threat ? attack : -holddrawtwo;
    return score + pervalue * values[value];
}

}  // namespace

std::uint8_t scoredmove(const position& at)
{
    // The playable cards first: with none or one there is nothing to weigh (the common case
    // in the search's playouts, where this must be fast).
    std::uint8_t playable[protocol::handsize];
    int n = 0;
    if (!card::uncoloured(at.top)) {
        for (int i = 0; i < at.held; i++) {
            if (card::playable(at.hand[i], at.top, at.drawnum))
                playable[n++] = at.hand[i];
        }
        if (n <= 1)
            return n == 0 ? protocol::draw : playable[0];
    }

    // By the card byte's high and low nibble, so that a byte no card has (a faulty server's)
    // cannot count outside them.
    int held[16] = {};
    int values[16] = {};
    for (int i = 0; i < at.held; i++) {
        held[suitof(at.hand[i])]++;
        values[card::value(at.hand[i])]++;
    }
    if (card::uncoloured(at.top)) {
        // The colour held most, so that this player's next turn likely fits.
        int best = card::red;
        for (int c = card::red + 1; c <= card::colours; c++) {
            if (colourscore(held, at.nextlacks, c) > colourscore(held, at.nextlacks, best))
                best = c;
        }
        return std::uint8_t(protocol::colourchoice + best);
    }
    std::uint8_t move = playable[0];
    int bestscore = cardscore(at, held, values, move);
    for (int k = 1; k < n; k++) {
        const int score = cardscore(at, held, values, playable[k]);
        if (score > bestscore) {
            bestscore = score;
            move = playable[k];
        }
    }
    return move;
}

}  // namespace strategy
