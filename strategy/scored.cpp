#include "scored.h"

#include "game/card.h"
#include "game/protocol.h"
#include "game/table.h"
#include "strategy/memory.h"

#include <algorithm>

namespace strategy {

namespace {

// What each rule of thumb is worth, in first places per 100,000 games. They were measured
// against three random players: every choice of many games was played out many times, the
// differences between its moves' outcomes fitted to the rules each move meets, and the same
// done again with the fitted choice playing until the weights stayed put. A draw keeps the
// turn, so what counts most is to hold cards that will fit.

// Playing a card.
constexpr int wildcard = -13120;       // a wild card is kept for when nothing else fits,
constexpr int wilddrawfour = -14630;   // a wild draw four the more,
constexpr int wildnearend = -7980;     // and most with three cards or fewer, which it ends;
constexpr int wildpercard = 922;       // in a long hand one wild card is worth less, per card
constexpr int wildstopper = 11000;     // but it is played while the next player holds one card
constexpr int drawfourattack = 3720;   // the draw four while the next player holds three or fewer
constexpr int drawtwo = -1780;         // a draw two is kept to pass a penalty on,
constexpr int drawtwoattack = 1180;    // unless the next player holds three cards or fewer,
constexpr int drawtwopertwin = 1220;   // or another draw two is held to pass one on with
constexpr int stopper = 3600;          // a draw two or skip while the next player holds one card
constexpr int percolourleft = 530;     // per card of its colour left in hand,
constexpr int percolourperheld = -26;  // less in a long hand (per such card and card held)
constexpr int pertwin = 300;           // per card of its value left: it can change colour later
constexpr int colourmost = 1360;       // its colour is the one held most
constexpr int perlacker = 1030;        // per other player who could not follow its colour
constexpr int pergone = 101;           // per card of its colour on the discard pile

// A hand of this many cards or fewer is near its end: the next player's is a threat, and the
// player's own needs its wild cards to finish.
constexpr int nearend = 3;

// Choosing the colour of a wild card.
constexpr int choiceperheld = -190;    // per card of the colour held
constexpr int choicenone = -160;       // no card of it held
constexpr int choicemost = 1970;       // the colour held most
constexpr int choicesingle = 1950;     // exactly one card of it held
constexpr int choicenearend = 1190;    // per card of it held, with three cards or fewer
constexpr int choiceperlacker = 710;   // per other player who could not follow it
constexpr int choicenextlacks = 2710;  // the next player, holding three cards or fewer, lacks it
constexpr int choicepergone = 193;     // per card of it on the discard pile

// The hand by suit (0 for the wild cards) and by value.
struct counts {
    int suit[16] = {};
    int value[16] = {};
    int most = 0;  // cards of the colour held most
};

counts count(const position& at)
{
    // By the card byte's high and low nibble, so that a byte no card has (a faulty server's)
    // cannot count outside them.
    counts c;
    for (int i = 0; i < at.held; i++) {
        c.suit[suitof(at.hand[i])]++;
        c.value[card::value(at.hand[i])]++;
    }
    c.most = *std::max_element(c.suit + card::red, c.suit + card::colours + 1);
    return c;
}

int colourscore(const position& at, const counts& hand, int c)
{
    const int held = hand.suit[c];
    int score = choiceperheld * held + choicepergone * at.gone[c] + choiceperlacker * at.lackers[c];
    score += held == 0 ? choicenone : 0;
    score += held == hand.most ? choicemost : 0;
    score += held == 1 ? choicesingle : 0;
    score += at.held <= nearend ? choicenearend * held : 0;
    if (((at.nextlacks >> c) & 1) && at.nextheld <= nearend)
        score += choicenextlacks;
    return score;
}

int cardscore(const position& at, const counts& hand, std::uint8_t c)
{
    const int value = card::value(c);
    const bool threat = at.nextheld <= nearend;
    const bool lastcard = at.nextheld <= 1;
    if (card::wildkind(c)) {
        int score = value == card::wild ? wildcard : wilddrawfour;
        score += (at.held <= nearend ? wildnearend : 0) + wildpercard * at.held;
        score += lastcard ? wildstopper : 0;
        score += value == card::wilddrawfour && threat ? drawfourattack : 0;
        return score;
    }
    const int colour = card::colour(c);
    const int left = hand.suit[colour] - 1;
    int score = percolourleft * left + percolourperheld * left * at.held;
    score += pertwin * (hand.value[value] - 1);
    score += hand.suit[colour] == hand.most ? colourmost : 0;
    score += perlacker * at.lackers[colour] + pergone * at.gone[colour];
    if (value == card::drawtwo) {
        score += drawtwo + (threat ? drawtwoattack : 0);
        score += drawtwopertwin * (hand.value[card::drawtwo] - 1);
    }
    if ((value == card::drawtwo || value == card::skip) && lastcard)
        score += stopper;
    return score;
}

}  // namespace

std::uint8_t scoredmove(const position& at)
{
    // The legal moves first: with one there is nothing to weigh (the common case in the
    // search's playouts, where this must be fast).
    std::uint8_t moves[protocol::handsize];
    const int n = game::legalmoves(at.hand, at.held, at.top, at.drawnum, moves, at.stacking);
    if (n == 1)
        return moves[0];

    const counts hand = count(at);
    if (card::uncoloured(at.top)) {
        int best = card::red;
        for (int c = card::red + 1; c <= card::colours; c++) {
            if (colourscore(at, hand, c) > colourscore(at, hand, best))
                best = c;
        }
        return std::uint8_t(protocol::colourchoice + best);
    }
    std::uint8_t move = moves[0];
    int bestscore = cardscore(at, hand, move);
    for (int k = 1; k < n; k++) {
        const int score = cardscore(at, hand, moves[k]);
        if (score > bestscore) {
            bestscore = score;
            move = moves[k];
        }
    }
    return move;
}

}  // namespace strategy
