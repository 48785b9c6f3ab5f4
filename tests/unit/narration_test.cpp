// The person's client tells every move of the game in words: pairs of table states in (after
// the server's notices that came before), the lines out, for every kind of move, as player 2
// ("tester") of four sees them; the server's notices about seats and games; and the draws of
// one turn told in one line that counts up in place.

#include "client/narration.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The line that follows every game-over ranking in these rows.
const char* const offer = "for another game, click the draw pile or type /again";

// The middle of a game: raver1 to move on a blue 7, everybody holding seven cards.
gamestate middle()
{
    gamestate s;
    s.players = 4;
    // The person sits in seat 1, so every row that moves the turn to 1 expects "your turn" or a
    // prompt to the person.
    s.myno = 1;
    const char* names[] = {"raver1", "tester", "raver2", "raver3"};
    for (int k = 0; k < 4; k++)
        std::strcpy(s.name[k], names[k]);
    std::strcpy(s.myname, "tester");
    s.turn = 0;
    s.drawnum = 1;
    // drawcount and discardcount are part of what the narrator compares: rows change them to show
    // draws and a rebuilt draw pile.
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
    // Only the counts and the top change. Turn and flags are left for each row to set.
    s.handcount[player]--;
    s.discardcount++;
    s.top = card;
}

struct StepCase {
    const char* what;
    // Gets two copies of middle() and edits them into the table before and the table after the
    // step.
    void (*change)(gamestate& before, gamestate& after);
    std::vector<std::string> lines;
    std::vector<std::string> heard = {};  // the server's text lines before the change
};

// Keeps only the text, so a row compares words and ignores whether a line replaces an earlier one.
std::vector<std::string> texts(const std::vector<statusline>& lines)
{
    std::vector<std::string> out;
    for (const statusline& line : lines)
        out.push_back(line.text);
    return out;
}

void PrintTo(const StepCase& c, std::ostream* out)
{
    *out << c.what;
}

class Narration : public testing::TestWithParam<StepCase> {};

TEST_P(Narration, TellsTheStep)
{
    gamestate before = middle();
    gamestate after = middle();
    GetParam().change(before, after);
    // A fresh narrator for each row, so draw lines and notices from one row never leak into the
    // next.
    narrator teller;
    for (const std::string& text : GetParam().heard)
        teller.notice(text, before);
    const std::vector<statusline> told = teller.between(before, after);
    EXPECT_EQ(texts(told), GetParam().lines);
    // None of these steps replaces an earlier line. Only repeated draws do, as the DrawLine tests
    // show.
    for (const statusline& line : told)
        EXPECT_FALSE(line.replaces) << line.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Narration,
    testing::Values(StepCase{"the_first_table_of_the_game",
                             [](gamestate& b, gamestate& a) {
                                 b.discardcount = 0;
                                 // The empty discard pile, the game not yet running, and the "Game
                                 // start" notice together make this the first card rather than a
                                 // "top card".
                                 b.turn = -1;
                                 a.discardcount = 1;
                             },
                             {"first card: blue 7"},
                             {"Game start\n"}},
                    StepCase{"the_first_table_with_the_person_to_move",
                             [](gamestate& b, gamestate& a) {
                                 b.discardcount = 0;
                                 b.turn = -1;
                                 a.discardcount = 1;
                                 // The turn also lands on the person, which adds "your turn" after
                                 // the first card.
                                 a.turn = 1;
                             },
                             {"first card: blue 7", "your turn"},
                             {"Game start\n"}},
                    StepCase{"a_seat_taken_back_in_the_middle",
                             [](gamestate& b, gamestate& a) {
                                 // The empty discard pile comes without "Game start" and with the
                                 // turn still at 0, and this is told as "top card" rather than
                                 // "first card".
                                 b.discardcount = 0;
                                 a.turn = 1;
                                 // A penalty of 2 with the turn on the person adds the
                                 // draw-or-stack prompt, even though no flag is set here.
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
                                 // The turn stays with raver1, so only the play is told and no
                                 // prompt appears.
                                 a.flags = protocol::drawfouropen;
                                 a.drawnum = 4;
                             },
                             {"raver1 plays Wild Draw"}},
                    StepCase{"its_colour_and_the_penalty_to_the_person",
                             [](gamestate& b, gamestate& a) {
                                 // Both tables start on the same uncoloured top with the same open
                                 // penalty. Only the new top and the turn moving to the person
                                 // change, which reads as raver1's colour choice and then the
                                 // penalty prompt.
                                 b.top = a.top = 0x0E;
                                 b.flags = a.flags = protocol::drawfouropen;
                                 b.drawnum = a.drawnum = 4;
                                 a.top = 0x3E;
                                 a.turn = 1;
                             },
                             {"raver1 chooses yellow", "draw 4 or stack a Wild Draw"}},
                    StepCase{"a_card_drawn",
                             [](gamestate& b, gamestate& a) {
                                 // The turn stays with raver2: one card more in its hand and one
                                 // fewer in the pile reads as a draw of 1.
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
                                 // The hand held 7 cards, so the four drawn ones go in slots 7 to
                                 // 10. The person's draw line lists them there, in order.
                                 for (int k = 0; k < 4; k++)
                                     a.hand[7 + k] = uint8(0x11 + k);
                             },
                             {"you draw 4: red 1, red 2, red 3, red 4"}},
                    StepCase{"a_reverse",
                             [](gamestate& b, gamestate& a) {
                                 // The reversed flag, set only in the after table, adds "direction
                                 // reversed" between the play and the turn.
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
                                 // The skipping flag with the turn on the person replaces "your
                                 // turn" with "you are skipped".
                                 a.flags = protocol::skipping;
                             },
                             {"raver1 plays blue Skip", "you are skipped"}},
                    StepCase{"another_player_skipped",
                             [](gamestate& b, gamestate& a) {
                                 b.turn = 2;
                                 plays(a, 2, 0x2B);
                                 a.turn = 3;
                                 // The same flag with the turn on another seat names that seat as
                                 // skipped.
                                 a.flags = protocol::skipping;
                             },
                             {"raver2 plays blue Skip", "raver3 is skipped"}},
                    StepCase{"a_skip_over_and_the_turn_to_the_person",
                             [](gamestate& b, gamestate& a) {
                                 // The skipping flag set only before means the skip is over. The
                                 // turn on the person gives only "your turn", and the next row's
                                 // turn on seat 3 gives nothing.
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
                                 // A place set after a play adds the finish line, with the place
                                 // written as an ordinal, 1 as "1st".
                                 a.place[3] = 1;
                             },
                             {"raver3 plays green 2", "raver3 finishes 1st"}},
                    StepCase{"the_persons_own_wild",
                             [](gamestate& b, gamestate& a) {
                                 b.turn = a.turn = 1;
                                 // The turn stays with the person after a wild, which reads as the
                                 // prompt to choose its colour.
                                 plays(a, 1, 0x0D);
                             },
                             {"you play Wild", "your turn: choose a colour"}},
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
                                 // With the game over (turn -1) the ranking follows places 1 to 3.
                                 // tester, who has no place, comes 4th, and the offer line ends
                                 // it.
                                 a.turn = -1;
                             },
                             {"raver2 plays green 7", "raver2 finishes 3rd",
                              "Game over: 1st raver3, 2nd raver1, 3rd raver2, 4th tester", offer}},
                    StepCase{"the_person_plays",
                             [](gamestate& b, gamestate& a) {
                                 b.turn = 1;
                                 plays(a, 1, 0x23);
                                 // The turn passes on after the person's card, so nothing is said
                                 // about the next player.
                                 a.turn = 2;
                             },
                             {"you play blue 3"}},
                    StepCase{"the_person_draws_once_under_one_draw",
                             [](gamestate& b, gamestate& a) {
                                 b.turn = a.turn = 1;
                                 a.handcount[1]++;
                                 a.drawcount--;
                                 a.hand[7] = 0x15;
                                 // The drawn flag on the person's own draw adds the hint that a
                                 // second click passes.
                                 a.flags = protocol::drawn;
                             },
                             {"you draw red 5", "click the draw pile again to pass"}},
                    StepCase{"the_person_passes_under_one_draw",
                             [](gamestate& b, gamestate& a) {
                                 b.turn = 1;
                                 // The drawn flag set before, then the turn moving on with no card
                                 // played, reads as a pass.
                                 b.flags = protocol::drawn;
                                 a.turn = 2;
                             },
                             {"you pass"}},
                    StepCase{"another_passes_under_one_draw",
                             [](gamestate& b, gamestate& a) {
                                 b.flags = protocol::drawn;
                                 a.turn = 1;
                             },
                             {"raver1 passes", "your turn"}},
                    StepCase{"a_penalty_that_does_not_stack",
                             [](gamestate&, gamestate& a) {
                                 // Without stacking the prompt is only "draw 2", with no "or
                                 // stack" part.
                                 a.rules.stacking = false;
                                 a.turn = 1;
                                 a.drawnum = 2;
                                 a.flags = protocol::drawtwoopen;
                                 plays(a, 0, 0x2C);
                             },
                             {"raver1 plays blue Draw", "draw 2"}},
                    StepCase{"the_person_draws_one_card",
                             [](gamestate& b, gamestate& a) {
                                 b.turn = a.turn = 1;
                                 a.handcount[1]++;
                                 a.drawcount--;
                                 // Without the drawn flag the same draw gets no pass hint; compare
                                 // the row with protocol::drawn.
                                 a.hand[7] = 0x15;
                             },
                             {"you draw red 5"}},
                    StepCase{"the_person_chooses_a_colour",
                             [](gamestate& b, gamestate& a) {
                                 b.turn = 1;
                                 b.top = 0x0D;
                                 // The top changes while no card leaves a hand and the discard
                                 // count stays the same, so it is told as the person choosing a
                                 // colour.
                                 a.top = 0x1D;
                                 a.turn = 2;
                             },
                             {"you choose red"}},
                    StepCase{"the_person_finishes",
                             [](gamestate& b, gamestate& a) {
                                 b.turn = 1;
                                 b.place[3] = a.place[3] = 1;
                                 b.place[0] = a.place[0] = 2;
                                 b.handcount[1] = a.handcount[1] = 1;
                                 plays(a, 1, 0x47);
                                 a.place[1] = 3;
                                 a.turn = -1;
                             },
                             {"you play green 7", "you finish 3rd",
                              "Game over: 1st raver3, 2nd raver1, 3rd tester, 4th raver2", offer}},
                    StepCase{"a_second_wild_on_the_persons_own_uncoloured_wild",
                             [](gamestate& b, gamestate& a) {
                                 b.turn = a.turn = 1;
                                 // Even on the person's own uncoloured wild, a second wild is told
                                 // as a play followed by the colour prompt.
                                 b.top = 0x0D;
                                 plays(a, 1, 0x0E);
                                 a.flags = protocol::drawfouropen;
                                 a.drawnum = 4;
                             },
                             {"you play Wild Draw", "your turn: choose a colour"}},
                    StepCase{
                        "the_draw_pile_rebuilt",
                        [](gamestate& b, gamestate& a) {
                            b.turn = a.turn = 2;
                            // The draw pile was empty before, and the discard pile is down to 1
                            // after, so the rebuild is told before raver2's draw.
                            b.drawcount = 0;
                            a.discardcount = 1;
                            a.drawcount = 29;
                            a.handcount[2]++;
                        },
                        {"the discard pile is shuffled into a new draw pile", "raver2 draws 1"}},
                    StepCase{"the_turn_to_a_lost_seat",
                             [](gamestate& b, gamestate& a) {
                                 plays(a, 0, 0x25);
                                 a.turn = 3;
                                 // reversed is set in both tables, so no "direction reversed" line
                                 // appears. The "lost" notice for player 4 (seat 3) makes the turn
                                 // landing there read as waiting for that seat.
                                 b.flags = a.flags = protocol::reversed;
                             },
                             {"raver1 plays blue 5", "waiting for raver3 (connection lost)"},
                             {"lost : player 4 : [raver3]\n"}},
                    StepCase{"the_turn_to_a_lost_seat_the_computer_plays",
                             [](gamestate& b, gamestate& a) {
                                 // The "computer" notice after "lost" drops the waiting line,
                                 // since the seat is played for.
                                 plays(a, 0, 0x25);
                                 a.turn = 3;
                                 b.flags = a.flags = protocol::reversed;
                             },
                             {"raver1 plays blue 5"},
                             {"lost : player 4 : [raver3]\n", "computer : player 4 : [raver3]\n"}},
                    StepCase{"the_turn_to_a_seat_taken_back",
                             [](gamestate& b, gamestate& a) {
                                 // A "back" notice after "lost" drops the waiting line as well.
                                 plays(a, 0, 0x25);
                                 a.turn = 3;
                                 b.flags = a.flags = protocol::reversed;
                             },
                             {"raver1 plays blue 5"},
                             {"lost : player 4 : [raver3]\n", "back : player 4 : [raver3]\n"}},
                    StepCase{"a_new_game_after_the_end",
                             [](gamestate& b, gamestate& a) {
                                 // A table after a finished game, with "Game over" and then "Game
                                 // start" heard, opens with "a new game" before the first card and
                                 // the turn.
                                 b.turn = -1;
                                 b.place[0] = 1;
                                 b.place[2] = 2;
                                 b.place[3] = 3;
                                 a.discardcount = 1;
                                 a.drawcount = 79;
                                 a.turn = 1;
                             },
                             {"a new game", "first card: blue 7", "your turn"},
                             {"Game over\n", "Game start\n"}},
                    StepCase{"a_seat_taken_back_after_the_end",
                             [](gamestate& b, gamestate& a) {
                                 // Seen from an empty discard pile with the game over after, only
                                 // the ranking and the offer are told, with no play line. tester,
                                 // who has no place, is 4th.
                                 b.discardcount = 0;
                                 a.place[0] = 1;
                                 a.place[2] = 2;
                                 a.place[3] = 3;
                                 a.turn = -1;
                             },
                             {"Game over: 1st raver1, 2nd raver2, 3rd raver3, 4th tester", offer}},
                    StepCase{"a_seat_taken_back_just_after_the_draw_pile_was_rebuilt",
                             [](gamestate& b, gamestate& a) {
                                 b.discardcount = 0;
                                 a.discardcount = 1;
                                 a.drawcount = 79;
                                 // Compared with the next row, only these hand counts differ from
                                 // a fresh deal. With them the card is told as "top card" rather
                                 // than "first card".
                                 a.handcount[0] = 8;
                                 a.handcount[2] = 6;
                             },
                             {"top card: blue 7"}},
                    StepCase{"a_seat_taken_back_before_the_first_move",
                             [](gamestate& b, gamestate& a) {
                                 b.discardcount = 0;
                                 a.discardcount = 1;
                                 // Only the piles change, as in a fresh deal, so the card is told
                                 // as the first one without any "Game start" notice.
                                 a.drawcount = 79;
                             },
                             {"first card: blue 7"}}),
    [](const auto& info) { return std::string(info.param.what); });

struct NoticeCase {
    const char* what;
    std::vector<std::string> heard;  // the server's text lines, in order
    std::vector<std::string> lines;  // what the last of them is told as
};

void PrintTo(const NoticeCase& c, std::ostream* out)
{
    *out << c.what;
}

class Notices : public testing::TestWithParam<NoticeCase> {};

TEST_P(Notices, TellTheSeatsAndTheGames)
{
    const gamestate state = middle();  // raver1 to move
    narrator teller;
    std::vector<statusline> told;
    // Each call overwrites told, so only the lines for the last notice are checked. The earlier
    // notices only set up the narrator's memory.
    for (const std::string& text : GetParam().heard)
        told = teller.notice(text, state);
    EXPECT_EQ(texts(told), GetParam().lines);
}

// Player numbers in notices count from 1, so "player 3" is raver2 in seat 2. "player 1" is raver1,
// who is to move, so losing that seat adds the waiting line. An out-of-range number like 9 makes
// the line be told as it came.
INSTANTIATE_TEST_SUITE_P(
    Cases, Notices,
    testing::Values(NoticeCase{"a_chat_line_as_it_is", {"[raver2] hello\n"}, {"[raver2] hello"}},
                    NoticeCase{"a_seat_lost_while_another_moves",
                               {"lost : player 3 : [raver2]\n"},
                               {"lost : player 3 : [raver2]"}},
                    NoticeCase{
                        "the_seat_in_turn_lost",
                        {"lost : player 1 : [raver1]\n"},
                        {"lost : player 1 : [raver1]", "waiting for raver1 (connection lost)"}},
                    NoticeCase{"the_computer_sits_in",
                               {"lost : player 3 : [raver2]\n", "computer : player 3 : [raver2]\n"},
                               {"the computer plays for raver2"}},
                    NoticeCase{"the_owner_back",
                               {"lost : player 3 : [raver2]\n", "back : player 3 : [raver2]\n"},
                               {"raver2 is back"}},
                    NoticeCase{"another_game_asked_for",
                               {"again : player 1 : [raver1]\n"},
                               {"raver1 wants another game (1 of 4)"}},
                    NoticeCase{"the_person_asks_second",
                               {"again : player 1 : [raver1]\n", "again : player 2 : [tester]\n"},
                               {"you want another game (2 of 4)"}},
                    NoticeCase{"the_asks_counted_again_after_a_new_game",
                               {"again : player 1 : [raver1]\n", "again : player 3 : [raver2]\n",
                                "Game start\n", "again : player 3 : [raver2]\n"},
                               {"raver2 wants another game (1 of 4)"}},
                    NoticeCase{"the_rules_told",
                               {"Game start\n", "rules : 5 cards, no stacking, one draw\n"},
                               {"rules : 5 cards, no stacking, one draw"}},
                    NoticeCase{"the_same_rules_told_once",
                               {"rules : 5 cards, no stacking, one draw\n", "Game start\n",
                                "rules : 5 cards, no stacking, one draw\n"},
                               {}},
                    NoticeCase{"other_rules_told_again",
                               {"rules : 5 cards, no stacking, one draw\n",
                                "rules : 7 cards, stacking, one draw\n"},
                               {"rules : 7 cards, stacking, one draw"}},
                    NoticeCase{"the_standings_as_they_are",
                               {"standings : [raver1] 3, [tester] 2, [raver2] 1, [raver3] 0\n"},
                               {"standings : [raver1] 3, [tester] 2, [raver2] 1, [raver3] 0"}},
                    NoticeCase{"the_match_as_it_is",
                               {"match : [raver1] wins with 3 points\n"},
                               {"match : [raver1] wins with 3 points"}},
                    NoticeCase{"a_line_that_only_looks_like_a_notice",
                               {"again : player 9 : [x]\n"},
                               {"again : player 9 : [x]"}}),
    [](const auto& info) { return std::string(info.param.what); });

// The fill offer is given only while the discard pile is empty, that is, before a game, and the
// table is not full.
TEST(Lobby, OffersToFillTheFreeSeatsUntilTheTableIsFull)
{
    narrator teller;
    gamestate s = middle();
    s.discardcount = 0;
    s.players = 2;
    const std::string offer = "2 of 4 seated: type /fill for computer players in the free seats";
    // With 2 players seated the offer reads "2 of 4".
    EXPECT_EQ(teller.seated(s), (std::vector<statusline>{{offer}}));
    s.players = 4;
    EXPECT_TRUE(teller.seated(s).empty());
    s.players = 3;
    s.discardcount = 1;  // a seat taken back in a game: no offer
    EXPECT_TRUE(teller.seated(s).empty());
}

// raver2 draws one card at a time in its turn: one line whose count goes up in place.
gamestate drawsone(const gamestate& s, uint8 drawn)
{
    gamestate next = s;
    // The draw goes to whoever has the turn. For the person, the drawn card is written into the
    // new last slot: a count of 7 becomes 8 and the card goes in hand[7].
    next.handcount[next.turn]++;
    next.drawcount--;
    if (next.turn == next.myno)
        next.hand[next.handcount[next.myno] - 1] = drawn;
    return next;
}

TEST(DrawLine, CountsUpInPlaceWhileItIsTheLastLine)
{
    narrator teller;
    gamestate s = middle();
    s.turn = 2;
    std::vector<statusline> told;
    for (int n = 1; n <= 3; n++) {
        gamestate next = drawsone(s, 0);
        told = teller.between(s, next);
        s = next;
        // The first draw starts a line (replaces false), and each further draw in the same turn
        // replaces it with the count raised by one.
        EXPECT_EQ(told, (std::vector<statusline>{{"raver2 draws " + std::to_string(n), n > 1}}));
    }
    // A line in between (a hint, a chat line) ends it: the next draw starts a line of its own.
    teller.notice("[raver1] hurry\n", s);
    gamestate next = drawsone(s, 0);
    EXPECT_EQ(teller.between(s, next), (std::vector<statusline>{{"raver2 draws 1", false}}));
    s = next;
    next = drawsone(s, 0);
    EXPECT_EQ(teller.between(s, next), (std::vector<statusline>{{"raver2 draws 2", true}}));
    s = next;
    // interrupted() breaks the draw line in the same way for lines the narrator does not produce
    // itself.
    teller.interrupted();
    next = drawsone(s, 0);
    EXPECT_EQ(teller.between(s, next), (std::vector<statusline>{{"raver2 draws 1", false}}));
    s = next;
    // A card played ends the turn: the next player's draw is a new line.
    next = s;
    next.handcount[2]--;
    next.top = 0x21;
    next.turn = 3;
    // Its lines are not checked. What matters is that raver2's card and the turn moving to seat 3
    // end the running draw line.
    teller.between(s, next);
    s = next;
    next = drawsone(s, 0);
    EXPECT_EQ(teller.between(s, next), (std::vector<statusline>{{"raver3 draws 1", false}}));
}

TEST(DrawLine, ThePersonReadsTheCardsDrawn)
{
    narrator teller;
    gamestate s = middle();
    s.turn = 1;
    gamestate next = drawsone(s, 0x15);
    EXPECT_EQ(teller.between(s, next), (std::vector<statusline>{{"you draw red 5", false}}));
    s = next;
    next = drawsone(s, 0x2A);
    // For the person, the replaced line lists every card drawn this turn, here the red 5 and then
    // the blue Rev.
    EXPECT_EQ(teller.between(s, next),
              (std::vector<statusline>{{"you draw 2: red 5, blue Rev", true}}));
    // The draw that rebuilds the draw pile tells that first, and starts the line again.
    s = next;
    next = drawsone(s, 0x33);
    // The discard count dropping to 1 marks a rebuilt draw pile. That line comes first, so the
    // draw starts a new line, listing only this card and not replacing the earlier one.
    next.discardcount = 1;
    EXPECT_EQ(teller.between(s, next),
              (std::vector<statusline>{{"the discard pile is shuffled into a new draw pile"},
                                       {"you draw yellow 3"}}));
}

}  // namespace
