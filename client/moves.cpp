#include "moves.h"

#include "game/card.h"

int movefor(const gamestate& state, int32 asked)
{
    if (asked == requests::none || !state.maymove())
        return -1;
    if (asked == requests::draw)
        return card::uncoloured(state.top) ? -1 : protocol::draw;
    if (asked > requests::draw) {
        const int i = asked - requests::card(0);
        if (i >= state.ownhandcount())
            return -1;
        const uint8 c = state.hand[i];
        return card::playable(c, state.top, state.drawnum) ? c : -1;
    }
    const int colour = -asked;
    if (colour > card::colours || !card::uncoloured(state.top))
        return -1;
    return protocol::colourchoice + colour;
}
