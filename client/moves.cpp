#include "moves.h"

#include "game/card.h"

namespace {

decision refused(refusal why)
{
    return {-1, why};
}

}  // namespace

decision decide(const gamestate& state, int32 asked)
{
    if (asked == requests::none)
        return refused(refusal::silent);
    if (!state.maymove()) {
        if (state.myno >= 0 && state.turn == state.myno)
            return refused(refusal::skipped);
        if (state.turn < 0 && state.discardcount != 0)
            return refused(refusal::gameover);
        return refused(refusal::notyourturn);
    }
    if (asked == requests::draw) {
        if (card::uncoloured(state.top))
            return refused(refusal::colourfirst);
        return {protocol::draw, refusal::none};
    }
    if (asked > requests::draw) {
        const int i = asked - requests::card(0);
        if (i >= state.ownhandcount())
            return refused(refusal::silent);  // an area left from a bigger hand
        const uint8 c = state.hand[i];
        if (card::playable(c, state.top, state.drawnum))
            return {c, refusal::none};
        if (card::uncoloured(state.top))
            return refused(refusal::colourfirst);
        return refused(state.drawnum != 1 ? refusal::penalty : refusal::nofit);
    }
    // The colour discs keep their areas while they are not shown: a click there on a table
    // without them hits nothing the person can see.
    const int colour = -asked;
    if (colour > card::colours || !card::uncoloured(state.top))
        return refused(refusal::silent);
    return {protocol::colourchoice + colour, refusal::none};
}
