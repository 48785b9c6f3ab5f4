// The computer player's levels: every level moves only within the rules, each sees only
// what its seat is shown, and its memory keeps what earlier table states showed.

#include "game/card.h"
#include "game/table.h"
#include "server/rules.h"
#include "strategy/outlook.h"
#include "strategy/pacing.h"
#include "strategy/player.h"
#include "strategy/scored.h"
#include "tests/support/midgame.h"
#include "tests/support/rules_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using strategy::level;

// A search small enough for many games in a unit test.
constexpr strategy::budget quick{200, 1.0};

// Plays one whole game with the given levels in seats 0..3, each player seeing only its own
// table states; every chosen move must be taken by the rules and leave the waiting phase.
void playgame(unsigned seed, const std::vector<level>& levels)
{
    rules game;
    game.deal(seed);
    std::vector<strategy::player> seats;
    for (int p = 0; p < 4; p++)
        seats.emplace_back(levels[size_t(p)], seed * 4 + unsigned(p), quick);
    int passes = 0;
    for (; passes < 2000000 && ruktest::rules_pass(game, seats); passes++) {
        for (int p = 0; p < 4; p++) {
            if (!seats[size_t(p)].due())
                continue;
            ASSERT_EQ(p, game.table.turn);
            ASSERT_EQ(game.phase, rules::waiting);
            const uint8 m = seats[size_t(p)].choose();
            ASSERT_TRUE(game.accept(p, m));
            game.proceed();
            ASSERT_NE(game.phase, rules::waiting)
                << "seed " << seed << ": " << strategy::levelname(levels[size_t(p)]) << " sent "
                << int(m) << " on top " << int(game.table.top());
        }
    }
    EXPECT_TRUE(game.over()) << "seed " << seed << " did not end";
}

TEST(Levels, AllFourAtOneTableMoveOnlyWithinTheRules)
{
    for (unsigned seed = 1; seed <= 20; seed++) {
        playgame(seed, {level::random, level::good, level::best, level::good});
        playgame(seed, {level::best, level::best, level::random, level::random});
        if (testing::Test::HasFailure())
            return;
    }
}

// A table in the middle of a game (see ruktest::midgame): its draw pile's top card is a wild
// draw four.
rules table(uint8 top, const std::vector<std::vector<uint8>>& hands)
{
    rules r;
    r.table = ruktest::midgame(top, hands);
    return r;
}

// Plays the given moves in turn, player 0 watching every table state; then, in player 0's
// turn, asks it for its move.
uint8 watchandchoose(rules r, level which, const std::vector<uint8>& moves)
{
    strategy::player me(which, 5, quick);
    size_t next = 0;
    for (int passes = 0; passes < 10000; passes++) {
        if (r.phase == rules::announce) {
            r.begin();
            me.observe(0, 4, r.table.seenby(0));
        }
        r.proceed();
        if (r.phase != rules::waiting || r.table.skipping)
            continue;
        if (next < moves.size()) {
            const uint8 m = moves[next++];
            EXPECT_TRUE(r.accept(r.table.turn, m));
            r.proceed();
            EXPECT_NE(r.phase, rules::waiting) << "move " << int(m) << " refused";
            continue;
        }
        EXPECT_EQ(r.table.turn, 0);
        for (int k = 0; k < strategy::patience; k++) {
            if (me.due())
                return me.choose();
        }
        ADD_FAILURE() << "player 0 never moved";
        return 0;
    }
    ADD_FAILURE() << "the moves never ended";
    return 0;
}

TEST(Levels, TheOthersHiddenCardsDoNotChangeTheChoice)
{
    // Player 0 plays a red 5; the others then play and draw the same cards in both tables,
    // which differ only in three cards that players 1 and 3 keep hidden: player 1 plays a
    // yellow 5, player 2 draws (it holds no yellow card, no 5 and no wild), plays the wild
    // draw four it drew and chooses yellow, player 3 draws the four and plays a yellow 9.
    const std::vector<uint8> mine = {0x15, 0x0D, 0x23, 0x31, 0x2B, 0x45, 0x17};
    const rules one =
        table(0x13, {mine, {0x35, 0x41, 0x42, 0x47, 0x12}, {0x22, 0x14}, {0x39, 0x26, 0x1A, 0x48}});
    const rules two =
        table(0x13, {mine, {0x35, 0x26, 0x1A, 0x48, 0x12}, {0x22, 0x14}, {0x39, 0x41, 0x42, 0x47}});
    const std::vector<uint8> moves = {0x15, 0x35, 0x00, 0x0E, 0xF3, 0x00, 0x39};
    for (level which : {level::random, level::good, level::best}) {
        EXPECT_EQ(watchandchoose(one, which, moves), watchandchoose(two, which, moves))
            << strategy::levelname(which);
    }
}

// Table states of any content the block reader takes, one after another, as a faulty or
// hostile server might send them: every level still answers, in its turn, with one of the
// moves the rules offer it, and reads and writes nothing outside its own fields.
TEST(Levels, AnyTableStatesGiveAMoveAmongTheLegalOnes)
{
    std::mt19937 random(3);
    for (level which : {level::random, level::good, level::best}) {
        strategy::player ai(which, 9, quick);
        for (int k = 0; k < 3000; k++) {
            char block[protocol::blocksize];
            for (char& b : block)
                b = char(random() % 4 == 0 ? random() : random() % 16);
            block[0] = char(protocol::kind::table);
            block[protocol::at::tableturn] = char(random() % 4);
            protocol::tablestate t;
            if (!protocol::readtable(block, 4, 0, t))
                continue;
            ai.observe(0, 4, t);
            if (t.turn != 0 || (t.flags & protocol::skipping))
                continue;
            uint8 legal[protocol::handsize];
            const int n = game::legalmoves(t, 0, legal);
            const uint8 m = ai.choose();
            ASSERT_NE(std::find(legal, legal + n, m), legal + n)
                << strategy::levelname(which) << " chose " << int(m);
        }
    }
}

TEST(Memory, KeepsTheDiscardsAndTheColoursAPlayerCouldNotFollow)
{
    strategy::memory seen;
    seen.reset(0, 4);
    protocol::tablestate t;
    t.turn = 1;
    t.drawnum = 1;
    t.top = 0x13;
    t.discardcount = 1;
    t.drawcount = 50;
    for (int p = 0; p < 4; p++)
        t.handcount[p] = 7;
    seen.observe(t);
    EXPECT_EQ(seen.discarded(0x13), 1);

    t.handcount[1] = 8;  // player 1 drew on a red card: it held no red card and no wild
    t.drawcount = 49;
    seen.observe(t);
    EXPECT_EQ(seen.most(1, card::red), 1);
    EXPECT_EQ(seen.most(1, 0), 1);
    EXPECT_EQ(seen.most(1, card::blue), -1);
    EXPECT_EQ(seen.lacking(1), 1u << card::red);

    t.handcount[1] = 7;  // and then played the card it drew, a red 7
    t.discardcount = 2;
    t.top = 0x17;
    t.turn = 2;
    seen.observe(t);
    EXPECT_EQ(seen.most(1, card::red), 0);
    EXPECT_EQ(seen.discarded(0x17), 1);
    EXPECT_EQ(seen.discardsknown(), 2);

    t.handcount[2] = 6;  // a wild card, coloured blue: it lies on the pile as dealt
    t.discardcount = 3;
    t.top = 0x2D;
    EXPECT_EQ(seen.earlywilds(2), 0);
    seen.observe(t);
    EXPECT_EQ(seen.discarded(0x0D), 1);
    EXPECT_EQ(seen.earlywilds(2), 1);  // with six cards still in hand: played early
    EXPECT_EQ(seen.earlywilds(1), 0);

    t.discardcount = 1;  // the draw pile built again: only the top is left to know
    t.drawcount = 2;
    seen.observe(t);
    EXPECT_EQ(seen.discarded(0x13), 0);
    EXPECT_EQ(seen.discarded(0x0D), 1);
    EXPECT_EQ(seen.discardsknown(), 1);
}

TEST(RandomLevel, ChoosesEachCandidateAlike)
{
    // A wild just played: the four colours, each about a quarter of the time.
    protocol::tablestate t;
    t.turn = 0;
    t.top = 0x0D;
    t.drawnum = 1;
    t.discardcount = 1;
    t.handcount[0] = 2;
    t.hand[0] = 0x11;
    t.hand[1] = 0x12;
    strategy::player ai(level::random, 1);
    ai.observe(0, 4, t);
    int chosen[5] = {};
    for (int k = 0; k < 4000; k++) {
        const uint8 m = ai.choose();
        ASSERT_GE(m, 0xF1);
        ASSERT_LE(m, 0xF4);
        chosen[m - 0xF0]++;
    }
    for (int c = 1; c <= 4; c++)
        EXPECT_NEAR(chosen[c], 1000, 120) << "colour " << c;
}

struct GoodCase {
    const char* what;
    uint8 top;
    std::vector<uint8> hand;
    int nextheld;
    int nextlacks;  // a colour the next player could not follow, 0 for none
    uint8 expected;
};

TEST(GoodLevel, KeepsWildCardsForWhenTheyCountAndChoosesAColourThatFits)
{
    const std::vector<GoodCase> cases = {
        {"a_colour_that_fits_before_a_wild", 0x13, {0x0D, 0x17, 0x22}, 7, 0, 0x17},
        {"no_draw_four_at_a_long_hand", 0x13, {0x0E, 0x17, 0x22, 0x45}, 7, 0, 0x17},
        {"the_draw_four_at_a_player_on_one_card", 0x13, {0x0E, 0x17, 0x22, 0x45}, 1, 0, 0x0E},
        {"a_red_five_that_leaves_a_twin", 0x13, {0x1C, 0x15, 0x25, 0x41}, 7, 0, 0x15},
        {"the_draw_two_at_a_player_on_one_card", 0x13, {0x1C, 0x15, 0x25, 0x41}, 1, 0, 0x1C},
        {"the_colour_held_most", 0x0D, {0x21, 0x22, 0x23, 0x14, 0x15}, 7, 0, 0xF2},
        {"what_the_next_lacks", 0x0D, {0x21, 0x22, 0x23, 0x14, 0x15}, 2, card::yellow, 0xF3},
    };
    for (const GoodCase& c : cases) {
        strategy::position at;
        at.hand = c.hand.data();
        at.held = int(c.hand.size());
        at.top = c.top;
        at.nextheld = c.nextheld;
        if (c.nextlacks) {
            at.nextlacks = 1u << c.nextlacks;
            at.lackers[c.nextlacks] = 1;
        }
        EXPECT_EQ(strategy::scoredmove(at), c.expected) << c.what;
    }
}

// The outlook that judges a playout stopped short: the player about to lay its last card is
// far ahead of the ones holding seven, and a player holding many more cards than the others
// is far behind them.
TEST(Outlook, FavoursThePlayerNearerItsLastCard)
{
    game::table t;
    t.turn = 0;
    t.discardpile[t.discardcount++] = card::make(card::red, 5);
    t.hand[0][t.handcount[0]++] = card::make(card::red, 3);
    for (int p = 1; p < t.players; p++) {
        for (int k = 0; k < game::tablerules().cards; k++)
            t.hand[p][t.handcount[p]++] = card::make(card::blue, k);
    }
    EXPECT_GT(strategy::outlook(t, 0), 0.6);
    EXPECT_LT(strategy::outlook(t, 1), 0.2);

    for (int k = 1; k < 12; k++)
        t.hand[0][t.handcount[0]++] = card::make(card::green, k);
    for (int p = 1; p < t.players; p++)
        t.handcount[p] = 2;
    EXPECT_LT(strategy::outlook(t, 0), 0.1);
    EXPECT_GT(strategy::outlook(t, 1), 0.2);
}

}  // namespace
