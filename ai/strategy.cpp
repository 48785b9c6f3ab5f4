#include "strategy.h"

#include "game/card.h"

namespace strategy {

bool countdown(const gamestate& state, int32& aiwait)
{
    if (!state.maymove())
        return false;
    if (--aiwait > 0)
        return false;
    aiwait = patience;
    return true;
}

int candidates(const gamestate& state, uint8 (&out)[protocol::handsize])
{
    if (card::uncoloured(state.top)) {
        for (int c = card::red; c <= card::colours; c++)
            out[c - 1] = uint8(protocol::colourchoice + c);
        return card::colours;
    }
    int n = 0;
    for (int i = 0; i < state.ownhandcount(); i++) {
        if (card::playable(state.hand[i], state.top, state.drawnum))
            out[n++] = state.hand[i];
    }
    if (n == 0)
        out[n++] = protocol::draw;
    return n;
}

}  // namespace strategy
