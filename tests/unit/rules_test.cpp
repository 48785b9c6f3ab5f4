/*
 * Checks rules, the server's turn loop and move checks, driven without the network. table() builds
 * a table in mid-game with a given top card, hands, penalty and flags; pass() runs one step of the
 * loop, calling begin when a turn is to be announced and then proceed; play() runs passes until
 * the loop waits for a move, has accept take the move and runs the pass that examines it. The
 * parameterised Move rows compare turn, top, penalty, flags, hand size and phase after one move by
 * seat 0; the rest cover dealing, who may move, skipping, finishing and the end of the game.
 */
#include "game/card.h"
#include "server/rules.h"
#include "tests/support/midgame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// A table in the middle of a game (see ruktest::midgame), with the direction, the skip and
// the penalty of the given flags and drawnum.
rules table(uint8 top, const std::vector<std::vector<uint8>>& hands, int8 drawnum = 1,
            uint8 flags = 0)
{
    rules r;
    r.table = ruktest::midgame(top, hands);
    r.table.drawnum = drawnum;
    r.table.reversed = flags & protocol::reversed;
    r.table.skipping = flags & protocol::skipping;
    // The penalty bits of flags() are not set here but follow from the table, so the flags
    // argument must name them to match, as 0x08 with drawnum 4 on a 0x1E top.
    EXPECT_EQ(r.table.flags(), flags) << "a penalty open with drawnum " << int(drawnum);
    return r;
}

// Cards for the hands that a test does not look at, other ones in each seat.
const std::vector<uint8> some[4] = {{0x19, 0x29}, {0x39, 0x49}, {0x18, 0x28}, {0x38, 0x48}};

// One pass of the server's turn loop, without the network.
void pass(rules& r)
{
    // When begin refuses, as it does once one hand alone holds cards, the pass ends without
    // proceed.
    if (r.phase == rules::announce && !r.begin())
        return;
    r.proceed();
}

// Brings the turn loop to where it waits for the move of the player in turn.
void wait_for_move(rules& r)
{
    // Bounded so a loop that never waits fails instead of hanging; a skipped turn is run past,
    // since its player may not move.
    for (int i = 0; i < 1000; i++) {
        if (r.over() || (r.phase == rules::waiting && !r.table.skipping))
            return;
        pass(r);
    }
    FAIL() << "the turn loop never waits for a move";
}

// The player's move as the server takes it: accepted in one pass, examined in the next.
void play(rules& r, int player, uint8 m)
{
    // accept only records the move; the pass after it examines it, and the Move rows see the
    // result through phase.
    wait_for_move(r);
    ASSERT_TRUE(r.accept(player, m));
    pass(r);
}

struct MoveCase {
    const char* what;
    uint8 top;
    std::vector<uint8> hand;
    int8 drawnum;
    uint8 flags;
    uint8 move;
    // expected right after the move has been examined
    int8 turn;
    uint8 newtop;
    int8 newdrawnum;
    uint8 newflags;
    int handcount;
    bool answered;  // the server sends a new table state
};

void PrintTo(const MoveCase& c, std::ostream* out)
{
    *out << c.what;
}

class Move : public testing::TestWithParam<MoveCase> {};

TEST_P(Move, HasItsEffect)
{
    const MoveCase& c = GetParam();
    // Seat 0 moves; the other seats hold cards no row looks at, so nobody finishes.
    rules r = table(c.top, {c.hand, some[1], some[2], some[3]}, c.drawnum, c.flags);
    play(r, 0, c.move);
    EXPECT_EQ(r.table.turn, c.turn);
    EXPECT_EQ(r.table.top(), c.newtop);
    EXPECT_EQ(r.table.drawnum, c.newdrawnum);
    EXPECT_EQ(r.table.flags(), c.newflags);
    EXPECT_EQ(r.table.handcount[0], c.handcount);
    EXPECT_EQ(r.phase, c.answered ? rules::announce : rules::waiting);
}

// 0x00 is the draw move and 0xF1 to 0xF4 a colour choice: choosing 4 on a bare 0x0D top makes it
// 0x4D. With four live seats a reverse sends the turn from 0 to 3; a skip leaves turn at seat 1
// with the skipping flag, to be run past later; a wild keeps the turn at 0 until its colour comes;
// a penalty is drawn whole (1 + 4 = 5 cards) and drawnum falls back to 1. Refused moves keep turn
// 0 and phase waiting, so the seat may try again.
INSTANTIATE_TEST_SUITE_P(
    Table, Move,
    testing::Values(
        MoveCase{"number", 0x25, {0x27, 0x31}, 1, 0, 0x27, 1, 0x27, 1, 0, 1, true},
        MoveCase{"reverse", 0x25, {0x2A, 0x31}, 1, 0, 0x2A, 3, 0x2A, 1, 0x01, 1, true},
        MoveCase{"reverse back", 0x25, {0x2A, 0x31}, 1, 0x01, 0x2A, 1, 0x2A, 1, 0x00, 1, true},
        MoveCase{"skip", 0x25, {0x2B, 0x31}, 1, 0, 0x2B, 1, 0x2B, 1, 0x02, 1, true},
        MoveCase{"draw two", 0x25, {0x2C, 0x31}, 1, 0, 0x2C, 1, 0x2C, 2, 0x04, 1, true},
        MoveCase{"draw two stacked", 0x2C, {0x3C, 0x31}, 2, 0x04, 0x3C, 1, 0x3C, 4, 0x04, 1, true},
        MoveCase{"wild keeps the turn", 0x25, {0x0D, 0x31}, 1, 0, 0x0D, 0, 0x0D, 1, 0, 1, true},
        MoveCase{"wild draw four", 0x25, {0x0E, 0x31}, 1, 0, 0x0E, 0, 0x0E, 4, 0x08, 1, true},
        MoveCase{
            "wild draw four stacked", 0x1E, {0x0E, 0x31}, 4, 0x08, 0x0E, 0, 0x0E, 8, 0x08, 1, true},
        MoveCase{"draw one", 0x25, {0x31}, 1, 0, 0x00, 0, 0x25, 1, 0, 2, true},
        MoveCase{"draw the penalty", 0x1E, {0x31}, 4, 0x08, 0x00, 0, 0x1E, 1, 0, 5, true},
        MoveCase{"draw a stacked penalty", 0x3C, {0x31}, 4, 0x04, 0x00, 0, 0x3C, 1, 0, 5, true},
        MoveCase{"colour choice", 0x0D, {0x31}, 1, 0, 0xF4, 1, 0x4D, 1, 0, 1, true},
        MoveCase{"colour after a four", 0x0E, {0x31}, 4, 0x08, 0xF2, 1, 0x2E, 4, 0x08, 1, true},
        MoveCase{"second wild on a wild", 0x0D, {0x0D, 0x31}, 1, 0, 0x0D, 0, 0x0D, 1, 0, 1, true},
        // moves that change nothing
        MoveCase{"colour outside 1..4", 0x0D, {0x31}, 1, 0, 0xF7, 0, 0x0D, 1, 0, 1, false},
        MoveCase{"colour zero", 0x0D, {0x31}, 1, 0, 0xF0, 0, 0x0D, 1, 0, 1, false},
        MoveCase{"the draw byte as a colour", 0x0D, {0x31}, 1, 0, 0x00, 0, 0x0D, 1, 0, 1, false},
        MoveCase{"colour zero on a penalty", 0x0E, {0x31}, 4, 8, 0xF0, 0, 0x0E, 4, 8, 1, false},
        MoveCase{"the draw byte on a penalty", 0x0E, {0x31}, 4, 8, 0x00, 0, 0x0E, 4, 8, 1, false},
        MoveCase{"colour on a coloured top", 0x25, {0x31}, 1, 0, 0xF2, 0, 0x25, 1, 0, 1, false},
        MoveCase{"card not held", 0x25, {0x31}, 1, 0, 0x27, 0, 0x25, 1, 0, 1, false},
        MoveCase{"held but not legal", 0x25, {0x36}, 1, 0, 0x36, 0, 0x25, 1, 0, 1, false},
        MoveCase{
            "other value on a penalty", 0x2C, {0x25}, 2, 0x04, 0x25, 0, 0x2C, 2, 0x04, 1, false}),
    [](const testing::TestParamInfo<MoveCase>& info) {
        // Test names may hold only letters, digits and underscores, so each other character of
        // what becomes '_'.
        std::string name = info.param.what;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
        return name;
    });

TEST(Rules, DealGivesSevenEachAndTurnsUpAColouredCard)
{
    // Four hands of seven and one card turned up leave 108 - 29 = 79 to draw.
    for (unsigned seed = 1; seed <= 200; seed++) {
        rules r;
        r.deal(seed);
        const game::table& t = r.table;
        EXPECT_EQ(t.drawcount, 79);
        EXPECT_EQ(t.discardcount, 1);
        for (int p = 0; p < 4; p++)
            EXPECT_EQ(t.handcount[p], 7);
        EXPECT_FALSE(card::uncoloured(t.top())) << "seed " << seed;
        EXPECT_EQ(t.turn, 0);
        EXPECT_EQ(t.drawnum, 1);
        EXPECT_EQ(t.flags(), 0);
        EXPECT_EQ(t.total(), 108);
    }
}

TEST(Rules, ASeedGivesTheSameDealWhateverElseTheProgramDraws)
{
    // Calling srand and rand between two deals with seed 5 must not change the second, so the deal
    // may not depend on the state of std::rand.
    rules one;
    one.deal(5);
    std::srand(1);
    for (int k = 0; k < 100; k++)
        (void)std::rand();
    rules again;
    again.deal(5);
    rules other;
    other.deal(6);
    const auto hands = [](const rules& r) {
        // All four hands read as one run of 4 * decksize bytes from hand[0][0], unused slots
        // included, so leftover bytes must match too.
        return std::vector<uint8>(&r.table.hand[0][0], &r.table.hand[0][0] + 4 * decksize);
    };
    EXPECT_EQ(hands(one), hands(again));
    EXPECT_EQ(one.table.top(), again.table.top());
    EXPECT_NE(hands(one), hands(other));
}

TEST(Rules, TheDealFavoursNoSeat)
{
    // Eight wild cards among 108: 7 * 8 / 108 = 0.52 in each hand of seven, whichever seat
    // is dealt first, however the deck's order put them.
    constexpr int deals = 4000;
    // Over 4000 deals each seat's mean must come within 0.06 of 0.52.
    int wilds[4] = {};
    for (unsigned seed = 1; seed <= deals; seed++) {
        rules r;
        r.deal(seed);
        for (int p = 0; p < 4; p++)
            wilds[p] += int(std::count_if(r.table.hand[p], r.table.hand[p] + r.table.handcount[p],
                                          card::wildkind));
    }
    for (int p = 0; p < 4; p++)
        EXPECT_NEAR(double(wilds[p]) / deals, 7.0 * 8 / 108, 0.06) << "seat " << p;
}

TEST(Rules, OnlyThePlayerInTurnMayMoveAndOnlyWhileWaited)
{
    // Seat 0 holds both 0x29 and 0x19; only the first accepted move stays in r.move.
    rules r = table(0x25, {some[0], some[1], some[2], some[3]});
    EXPECT_FALSE(r.accept(0, 0x29));  // the turn has not been announced yet
    wait_for_move(r);
    EXPECT_FALSE(r.accept(1, 0x29));
    EXPECT_TRUE(r.accept(0, 0x29));
    EXPECT_FALSE(r.accept(0, 0x19));  // one move at a time
    EXPECT_EQ(r.move, 0x29);
}

TEST(Rules, ASkippedPlayerIsShownAHundredPassesAndCannotMove)
{
    rules r = table(0x25, {some[0], {0x2B, 0x31}, some[2], some[3]});
    r.table.turn = 1;
    play(r, 1, 0x2B);
    ASSERT_EQ(r.table.turn, 2);
    int shown = 0;
    // Each pass while seat 2 is skipped must refuse its move; the count runs until the turn leaves
    // seat 2.
    while (r.table.turn == 2) {
        pass(r);
        EXPECT_FALSE(r.accept(2, 0x29));
        shown++;
        ASSERT_LT(shown, 1000);
    }
    EXPECT_EQ(shown, 101);  // the announcing pass and the hundred that follow
    EXPECT_EQ(r.table.turn, 3);
    EXPECT_FALSE(r.table.skipping);
    wait_for_move(r);
    EXPECT_TRUE(r.accept(3, 0x29));
}

TEST(Rules, TheTurnPassesOverFinishedPlayersInEitherDirection)
{
    // Seat 2 reverses: with every seat holding cards the turn goes back to 1; with seats 1 and 3
    // empty it runs past both to 0; forward from 0, empty seat 1 is passed over to 2.
    rules r = table(0x25, {some[0], some[1], {0x2A, 0x31}, some[3]});
    r.table.turn = 2;
    play(r, 2, 0x2A);
    EXPECT_EQ(r.table.turn, 1);

    r = table(0x25, {some[0], {}, {0x2A, 0x31}, {}});
    r.table.turn = 2;
    play(r, 2, 0x2A);
    EXPECT_EQ(r.table.turn, 0);

    r = table(0x25, {{0x27, 0x31}, {}, some[2], some[3]});
    play(r, 0, 0x27);
    EXPECT_EQ(r.table.turn, 2);
}

TEST(Rules, TheLastCardGivesAPlaceAndTheGameEndsWithOneHandLeft)
{
    // Two places are given already, so seat 0's last card takes place 3; with only seat 3 holding
    // cards, begin refuses, turn becomes -1 and seat 3 keeps place 0.
    rules r = table(0x25, {{0x27}, {}, {}, some[3]});
    r.table.placed = 2;
    r.table.place[1] = 1;
    r.table.place[2] = 2;
    play(r, 0, 0x27);
    EXPECT_EQ(r.table.place[0], 3);
    EXPECT_FALSE(r.begin());
    EXPECT_EQ(r.table.turn, -1);
    EXPECT_EQ(r.table.place[3], 0);
}

TEST(Rules, AWildAsTheLastCardStillAsksForItsColourUnlessTheGameEnded)
{
    // Seat 0's last card is a wild: it gets place 1, but three seats still hold cards, so the turn
    // stays at 0 for the colour; choosing 3 makes the top 0x3D and passes the turn to 1.
    rules r = table(0x25, {{0x0D}, some[1], some[2], some[3]});
    play(r, 0, 0x0D);
    EXPECT_EQ(r.table.place[0], 1);
    EXPECT_TRUE(r.begin());
    EXPECT_EQ(r.table.turn, 0);
    ASSERT_TRUE(r.accept(0, 0xF3));
    pass(r);
    EXPECT_EQ(r.table.top(), 0x3D);
    EXPECT_EQ(r.table.turn, 1);
}

}  // namespace
