// The person's move requests, the move byte the game connection makes of each, and the line
// that tells the person why a click made none.

#include "client/moves.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

// One row: the request, the table fields that table() varies, and what decide and hint must give
// back.
struct MoveCase {
    const char* what;
    // A value from the requests namespace: none, draw, card(i) for the i-th card of the hand, or
    // colour(n).
    int32 asked;
    uint8 top;
    int8 drawnum;
    uint8 flags;
    // 1 is the person's seat. Rows with turn 2 expect "not your turn", and the row with -1 expects
    // "the game is over".
    int8 turn;
    int expected;      // the move byte, -1 for none
    const char* told;  // the line for the person when none is made
};

void PrintTo(const MoveCase& c, std::ostream* out)
{
    *out << c.what;
}

// Player 1 holds a red 5, a blue draw two, a wild draw four and a blue 7.
gamestate table(const MoveCase& c)
{
    gamestate s;
    s.players = 4;
    s.myno = 1;
    s.turn = c.turn;
    s.flags = c.flags;
    s.drawnum = c.drawnum;
    s.top = c.top;
    s.discardcount = 20;
    // Four cards are held, so card(0) to card(3) name cards, while card(4) and card(500) make no
    // move and get an empty hint.
    s.handcount[1] = 4;
    const uint8 hand[] = {0x15, 0x3C, 0x0E, 0x37};
    std::copy(hand, hand + 4, s.hand);
    return s;
}

class RequestMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(RequestMove, FollowsTheTableAndSaysWhyNot)
{
    const MoveCase& c = GetParam();
    const gamestate state = table(c);
    const decision made = decide(state, c.asked);
    // A card request yields that card's byte from the hand, as 0x15 for card(0). A draw yields
    // 0x00, and colour(n) yields 0xF0 plus n, as 0xF3 for colour(3).
    EXPECT_EQ(made.move, c.expected);
    // A move must be made exactly when no refusal is given, so the two results cannot disagree.
    EXPECT_EQ(made.why == refusal::none, c.expected >= 0);
    // The line is empty both for accepted moves and for requests that only fall out of range, like
    // card(4) or colour(5).
    EXPECT_EQ(hint(state, made), c.told);
}

using namespace requests;

// colour(4) is accepted and colour(5) is refused with no line, so colour numbers stop at 4 in
// these rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestMove,
    ::testing::Values(
        MoveCase{"nothing_asked", none, 0x12, 1, 0, 1, -1, ""},
        MoveCase{"draw_on_coloured_top", draw, 0x12, 1, 0, 1, 0x00, ""},
        MoveCase{"draw_on_uncoloured_wild", draw, 0x0D, 1, 0, 1, -1, "choose a colour first"},
        MoveCase{"draw_with_penalty_open", draw, 0x2C, 2, 0x04, 1, 0x00, ""},
        MoveCase{"card_same_colour", card(0), 0x12, 1, 0, 1, 0x15, ""},
        MoveCase{"card_same_value", card(0), 0x25, 1, 0, 1, 0x15, ""},
        MoveCase{"card_that_does_not_fit", card(0), 0x26, 1, 0, 1, -1,
                 "a red 5 does not fit on blue 6"},
        MoveCase{"card_on_a_wild_of_another_colour", card(3), 0x2E, 1, 0, 1, -1,
                 "a yellow 7 does not fit on blue Wild Draw"},
        MoveCase{"card_before_the_colour", card(0), 0x0D, 1, 0, 1, -1, "choose a colour first"},
        MoveCase{"wild_on_anything", card(2), 0x26, 1, 0, 1, 0x0E, ""},
        MoveCase{"penalty_same_value_other_colour", card(1), 0x2C, 2, 0x04, 1, 0x3C, ""},
        MoveCase{"penalty_same_colour_refused", card(3), 0x3C, 2, 0x04, 1, -1,
                 "a penalty is open: draw 2 or stack a Draw"},
        MoveCase{"penalty_wild_refused", card(2), 0x2C, 2, 0x04, 1, -1,
                 "a penalty is open: draw 2 or stack a Draw"},
        MoveCase{"wild_draw_penalty", card(1), 0x4E, 8, 0x08, 1, -1,
                 "a penalty is open: draw 8 or stack a Wild Draw"},
        MoveCase{"card_beyond_the_hand", card(4), 0x15, 1, 0, 1, -1, ""},
        MoveCase{"card_far_beyond_the_deck", card(500), 0x15, 1, 0, 1, -1, ""},
        MoveCase{"colour_on_uncoloured_wild", colour(3), 0x0E, 4, 0x08, 1, 0xF3, ""},
        MoveCase{"colour_four", colour(4), 0x0D, 1, 0, 1, 0xF4, ""},
        MoveCase{"colour_on_coloured_top", colour(1), 0x2D, 1, 0, 1, -1,
                 "there is no colour to choose"},
        MoveCase{"colour_out_of_range", colour(5), 0x0D, 1, 0, 1, -1, ""},
        MoveCase{"skip_pending", card(0), 0x12, 1, 0x02, 1, -1, "you are skipped"},
        MoveCase{"draw_while_skipped", draw, 0x12, 1, 0x02, 1, -1, "you are skipped"},
        MoveCase{"not_this_players_turn", card(0), 0x12, 1, 0, 2, -1, "not your turn"},
        MoveCase{"colour_on_another_players_wild", colour(2), 0x0D, 1, 0, 2, -1, "not your turn"},
        MoveCase{"game_over", draw, 0x12, 1, 0, -1, -1, "the game is over"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
