#include "scored.h"

#include "game/card.h"
#include "game/protocol.h"
#include "strategy/memory.h"

namespace strategy {

namespace {

// Weights of the rules of thumb; measured with the strategy bench.
constexpr int holdwild = 100;     // a wild card is worth keeping for when nothing else fits
constexpr int attack = 60;        // a draw card or skip while the next player is nearly out
constexpr int nearlyout = 3;      // cards the next player holds that make it a threat
constexpr int action = 4;         // a skip or draw card is a small gain at any time
constexpr int lacks = 20;         // the next player could not follow this colour before
constexpr int perheld = 3;        // shed the colour held least

int colourscore(const int (&held)[suits], unsigned nextlacks, int c)
{
    return held[c] * 10 + ((nextlacks >> c) & 1 ? 5 : 0);
}

}  // namespace

std::uint8_t scoredmove(const position& at)
{
    int held[suits] = {};
    for (int i = 0; i < at.held; i++)
        held[suitof(at.hand[i])]++;

    if (card::uncoloured(at.top)) {
        // The colour held most, so that the next turn of this player likely fits.
        int best = card::red;
        for (int c = card::red + 1; c <= card::colours; c++) {
            if (colourscore(held, at.nextlacks, c) > colourscore(held, at.nextlacks, best))
                best = c;
        }
        return std::uint8_t(protocol::colourchoice + best);
    }

    std::uint8_t move = protocol::draw;
    int bestscore = 0;
    bool found = false;
    const bool threat = at.nextheld <= nearlyout;
    for (int i = 0; i < at.held; i++) {
        const std::uint8_t c = at.hand[i];
        if (!card::playable(c, at.top, at.drawnum))
            continue;
        const int value = card::value(c);
        int score = 0;
        if (card::wildkind(c)) {
            score -= holdwild;
            if (value == card::wilddrawfour && threat)
                score += attack;
        } else {
            const int colour = card::colour(c);
            score -= perheld * held[colour];
            if ((at.nextlacks >> colour) & 1)
                score += lacks;
            if (value == card::skip || value == card::drawtwo)
                score += threat ? attack : action;
        }
        if (!found || score > bestscore) {
            bestscore = score;
            move = c;
            found = true;
        }
    }
    return move;
}

}  // namespace strategy
