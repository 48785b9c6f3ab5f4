/*
 * Drives one seat's computer player: observe() feeds each table state into the memory, due() runs
 * the pacing countdown on the latest one, and choose() picks the move by level from it: a random
 * legal move, the scored choice, or the search given the scored choice as its fallback.
 */
#include "player.h"

#include "game/card.h"
#include "game/table.h"
#include "strategy/outlook.h"
#include "strategy/pacing.h"
#include "strategy/scored.h"

namespace strategy {

player::player(level which, std::uint64_t seed, budget spend)
    : kind(which), draws(seed), spend(spend), wait(patience)
{}

void player::observe(int me, int players, const protocol::tablestate& state)
{
    // A new seat or table size resets the memory before the state goes in.
    if (me != seen.me() || players != seen.players())
        seen.reset(me, players);
    seen.observe(state);
}

void player::ready(level which)
{
    if (which == level::best)
        learnoutlook();
}

bool player::due()
{
    // Before any state is seen, nothing is due and the countdown does not run.
    return seen.seen() && countdown(seen.last(), seen.me(), wait);
}

std::uint8_t player::choose()
{
    switch (kind) {
    case level::good:
        return scored();
    case level::best:
        return searchmove(seen, rules, scored(), draws, spend);
    default:
        return random();
    }
}

std::uint8_t player::random()
{
    std::uint8_t moves[protocol::handsize];
    const int n = game::legalmoves(seen.last(), seen.me(), moves, rules.stacking);
    return moves[draws.below(std::uint32_t(n))];
}

std::uint8_t player::scored()
{
    const protocol::tablestate& state = seen.last();
    const int me = seen.me();
    position at;
    at.hand = state.hand;
    at.held = state.handcount[me];
    at.top = state.top;
    at.drawnum = state.drawnum;
    at.stacking = rules.stacking;
    const int next = game::nextholding(me, (state.flags & protocol::reversed) != 0, seen.players(),
                                       state.handcount);
    at.nextheld = state.handcount[next];
    at.nextlacks = seen.lacking(next);
    // Per colour, counts the other players still holding cards whose lacking mask has that
    // colour's bit set.
    for (int p = 0; p < seen.players(); p++) {
        if (p == me || state.handcount[p] == 0)
            continue;
        const unsigned lacks = seen.lacking(p);
        for (int c = card::red; c <= card::colours; c++)
            at.lackers[c] += (lacks >> c) & 1;
    }
    // Each colour's gone count adds its discards of every value from 0 through drawtwo.
    for (int c = card::red; c <= card::colours; c++) {
        for (int v = 0; v <= card::drawtwo; v++)
            at.gone[c] += seen.discarded(card::make(c, v));
    }
    return scoredmove(at);
}

}  // namespace strategy
