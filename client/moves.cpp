/*
 * Turns a move request into the move byte the connection sends, checked against the current table,
 * or into the reason it makes none; hint puts that reason into words. Refusals carry move -1 and,
 * for card requests, the card judged.
 */
#include "moves.h"

#include "client/words.h"
#include "game/card.h"

namespace {

decision refused(refusal why, uint8 judged = 0)
{
    return {-1, why, judged};
}

}  // namespace

decision decide(const gamestate& state, int32 asked)
{
    if (asked == requests::none)
        return refused(refusal::silent);
    // The seat in turn tells why no move is allowed: the person's own seat means a skip, and no
    // seat after cards were discarded means the end.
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
    // A request is taken on the pass after the click; the table may have changed in between
    // (a card played, a colour chosen), so a card no longer held or a colour no longer asked
    // for makes nothing.
    if (asked > requests::draw) {
        // Card requests count up from requests::card(0): index 2 is the third card held, silent
        // when fewer are held.
        const int i = asked - requests::card(0);
        if (i >= state.ownhandcount())
            return refused(refusal::silent);
        const uint8 c = state.hand[i];
        if (card::playable(c, state.top, state.drawnum, state.rules.stacking))
            return {c, refusal::none, c};
        if (card::uncoloured(state.top))
            return refused(refusal::colourfirst, c);
        // A draw count other than 1 means a penalty is open, and this card cannot answer it.
        return refused(state.drawnum != 1 ? refusal::penalty : refusal::nofit, c);
    }
    // Any other request asks for a colour, numbered by its negation; numbers beyond card::colours
    // make nothing.
    const int colour = -asked;
    if (colour > card::colours)
        return refused(refusal::silent);
    if (!card::uncoloured(state.top))
        return refused(refusal::nocolour);
    return {protocol::colourchoice + colour, refusal::none};
}

std::string hint(const gamestate& state, const decision& made)
{
    switch (made.why) {
    case refusal::notyourturn:
        return "not your turn";
    case refusal::skipped:
        return "you are skipped";
    case refusal::gameover:
        return "the game is over";
    case refusal::colourfirst:
        return "choose a colour first";
    case refusal::nocolour:
        return "there is no colour to choose";
    case refusal::penalty:
        return "a penalty is open: " + penaltywords(state.drawnum, state.top, state.rules.stacking);
    case refusal::nofit:
        return "a " + cardname(made.judged) + " does not fit on " + cardname(state.top);
    default:
        return "";
    }
}
