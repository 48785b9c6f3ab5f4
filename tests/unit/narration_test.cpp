// The person's client tells every step of the game in words: pairs of table states in, the
// lines out, for every kind of step, as player 1 ("tester") of four sees them.

#include "client/narration.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The middle of a game: raver1 to move on a blue 7, everybody holding seven cards.
gamestate middle()
{
    gamestate s;
    s.players = 4;
    s.myno = 1;
    const char* names[] = {"raver1", "tester", "raver2", "raver3"};
    for (int k = 0; k < 4; k++)
        std::strcpy(s.name[k], names[k]);
    std::strcpy(s.myname, "tester");
    s.turn = 0;
    s.drawnum = 1;
    s.drawcount = 50;
    s.discardcount = 30;
    for (auto& count : s.handcount)
        count = 7;
    s.top = 0x27;
    return s;
}

// player plays card: one card fewer, the card on top, one more on the discard pile.
void plays(gamestate& s, int player, uint8 card)
{
    s.handcount[player]--;
    s.discardcount++;
    s.top = card;
}

struct StepCase {
    const char* what;
    void (*step)(gamestate& before, gamestate& after);
    std::vector<std::string> lines;
};

void PrintTo(const StepCase& c, std::ostream* out)
{
    *out << c.what;
}

class Narration : public testing::TestWithParam<StepCase> {};

TEST_P(Narration, TellsTheStep)
{
    gamestate before = middle();
    gamestate after = middle();
    GetParam().step(before, after);
    EXPECT_EQ(narrate(before, after), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Narration,
    testing::Values(
        StepCase{"the_first_table_of_the_game",
                 [](gamestate& b, gamestate& a) {
                     b.discardcount = 0;
                     b.turn = -1;
                     a.discardcount = 1;
                 },
                 {"first card: blue 7"}},
        StepCase{"the_first_table_with_the_person_to_move",
                 [](gamestate& b, gamestate& a) {
                     b.discardcount = 0;
                     b.turn = -1;
                     a.discardcount = 1;
                     a.turn = 1;
                 },
                 {"first card: blue 7", "your turn"}},
        StepCase{"a_seat_taken_back_in_the_middle",
                 [](gamestate& b, gamestate& a) {
                     b.discardcount = 0;
                     a.turn = 1;
                     a.drawnum = 2;
                     a.top = 0x1C;
                 },
                 {"top card: red Draw", "draw 2 or stack a Draw"}},
        StepCase{"a_table_that_repeats", [](gamestate&, gamestate&) {}, {}},
        StepCase{"a_card_played_and_the_turn_to_the_person",
                 [](gamestate&, gamestate& a) {
                     plays(a, 0, 0x25);
                     a.turn = 1;
                 },
                 {"raver1 plays blue 5", "your turn"}},
        StepCase{"a_wild_draw_four_played",
                 [](gamestate&, gamestate& a) {
                     plays(a, 0, 0x0E);
                     a.flags = protocol::drawfouropen;
                     a.drawnum = 4;
                 },
                 {"raver1 plays Wild Draw"}},
        StepCase{"its_colour_and_the_penalty_to_the_person",
                 [](gamestate& b, gamestate& a) {
                     b.top = a.top = 0x0E;
                     b.flags = a.flags = protocol::drawfouropen;
                     b.drawnum = a.drawnum = 4;
                     a.top = 0x3E;
                     a.turn = 1;
                 },
                 {"raver1 chooses yellow", "draw 4 or stack a Wild Draw"}},
        StepCase{"a_card_drawn",
                 [](gamestate& b, gamestate& a) {
                     b.turn = a.turn = 2;
                     a.handcount[2]++;
                     a.drawcount--;
                 },
                 {"raver2 draws 1"}},
        StepCase{"the_person_draws_the_penalty_and_keeps_the_turn",
                 [](gamestate& b, gamestate& a) {
                     b.turn = a.turn = 1;
                     b.drawnum = 4;
                     b.flags = protocol::drawfouropen;
                     b.top = a.top = 0x3E;
                     a.handcount[1] += 4;
                     a.drawcount -= 4;
                 },
                 {"tester draws 4"}},
        StepCase{"a_reverse",
                 [](gamestate& b, gamestate& a) {
                     b.turn = 2;
                     b.top = 0x17;
                     plays(a, 2, 0x1A);
                     a.flags = protocol::reversed;
                     a.turn = 1;
                 },
                 {"raver2 plays red Rev", "direction reversed", "your turn"}},
        StepCase{"the_person_skipped",
                 [](gamestate&, gamestate& a) {
                     plays(a, 0, 0x2B);
                     a.turn = 1;
                     a.flags = protocol::skipping;
                 },
                 {"raver1 plays blue Skip", "you are skipped"}},
        StepCase{"another_player_skipped",
                 [](gamestate& b, gamestate& a) {
                     b.turn = 2;
                     plays(a, 2, 0x2B);
                     a.turn = 3;
                     a.flags = protocol::skipping;
                 },
                 {"raver2 plays blue Skip", "raver3 is skipped"}},
        StepCase{"a_skip_over_and_the_turn_to_the_person",
                 [](gamestate& b, gamestate& a) {
                     b.flags = protocol::skipping;
                     a.turn = 1;
                 },
                 {"your turn"}},
        StepCase{"a_skip_over_and_the_turn_to_another",
                 [](gamestate& b, gamestate& a) {
                     b.turn = 2;
                     b.flags = protocol::skipping;
                     a.turn = 3;
                 },
                 {}},
        StepCase{"a_finish",
                 [](gamestate& b, gamestate& a) {
                     b.turn = 3;
                     b.handcount[3] = a.handcount[3] = 1;
                     plays(a, 3, 0x42);
                     a.place[3] = 1;
                 },
                 {"raver3 plays green 2", "raver3 finishes 1st"}},
        StepCase{"the_persons_own_wild",
                 [](gamestate& b, gamestate& a) {
                     b.turn = a.turn = 1;
                     plays(a, 1, 0x0D);
                 },
                 {"tester plays Wild", "your turn: choose a colour"}},
        StepCase{"the_end_with_its_ranking",
                 [](gamestate& b, gamestate& a) {
                     b.turn = 2;
                     b.place[3] = a.place[3] = 1;
                     b.place[0] = a.place[0] = 2;
                     b.handcount[3] = a.handcount[3] = 0;
                     b.handcount[0] = a.handcount[0] = 0;
                     b.handcount[2] = a.handcount[2] = 1;
                     plays(a, 2, 0x47);
                     a.place[2] = 3;
                     a.turn = -1;
                 },
                 {"raver2 plays green 7", "raver2 finishes 3rd",
                  "Game over: 1st raver3, 2nd raver1, 3rd raver2, 4th tester"}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
