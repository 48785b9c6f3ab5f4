#include "memory.h"

#include "game/card.h"

#include <algorithm>

namespace strategy {

void memory::reset(int me, int players)
{
    *this = memory();
    seat = me;
    count = players;
    for (auto& p : limit)
        std::fill(std::begin(p), std::end(p), std::int16_t(-1));
}

unsigned memory::lacking(int p) const
{
    unsigned colours = 0;
    for (int c = card::red; c <= card::colours; c++) {
        if (limit[p][c] >= 0 && limit[p][c] <= 1)
            colours |= 1u << c;
    }
    return colours;
}

void memory::observe(const protocol::tablestate& state)
{
    const protocol::tablestate before = now;
    const bool first = !any;
    now = state;
    any = true;
    if (first || state.discardcount < before.discardcount || state.discardcount <= 1) {
        // The start, or a draw pile built again from the discards: only the top is left.
        std::fill(std::begin(pile), std::end(pile), std::uint8_t(0));
        known = 0;
        if (state.discardcount > 0) {
            pile[card::asdealt(state.top)] = 1;
            known = 1;
        }
    } else if (state.discardcount > before.discardcount) {
        // One card played; with states missed, the cards between stay unknown.
        pile[card::asdealt(state.top)]++;
        known++;
    }
    if (first)
        return;
    const int p = before.turn;
    if (p < 0 || p >= count || p == seat)
        return;
    const int change = state.handcount[p] - before.handcount[p];
    if (change == -1 && state.discardcount == before.discardcount + 1) {
        played(p, state.top);
        if (card::wildkind(state.top) && state.handcount[p] >= earlyhand)
            early[p]++;
    } else if (change > 0) {
        drew(p, change, before);
    }
}

void memory::played(int p, std::uint8_t c)
{
    if (suitof(c) >= suits)
        return;  // no card of the deck: nothing to learn
    std::int16_t& most = limit[p][suitof(c)];
    if (most > 0)
        most--;
    else if (most == 0)
        most = -1;  // it held one after all: what was known is wrong, so forget it
}

void memory::drew(int p, int cards, const protocol::tablestate& before)
{
    for (auto& most : limit[p]) {
        if (most >= 0)
            most = std::int16_t(most + cards);
    }
    // A draw with no penalty open and a coloured card on top means nothing fitted: no card
    // of the top's colour and no wild card was in the hand, only the drawn cards may be.
    if (before.drawnum == 1 && !card::uncoloured(before.top) &&
        card::colour(before.top) <= card::colours) {
        limit[p][card::colour(before.top)] = std::int16_t(cards);
        limit[p][0] = std::int16_t(cards);
    }
}

}  // namespace strategy
