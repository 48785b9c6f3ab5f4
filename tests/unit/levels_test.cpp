// The computer player's levels: every level moves only within the rules, each sees only
// what its seat is shown, and its memory keeps what earlier table states showed.

#include "ai/levelarg.h"
#include "game/card.h"
#include "server/rules.h"
#include "strategy/pacing.h"
#include "strategy/player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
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
    std::srand(seed);
    rules game;
    game.deal();
    std::vector<strategy::player> seats;
    for (int p = 0; p < 4; p++)
        seats.emplace_back(levels[size_t(p)], seed * 4 + unsigned(p), quick);
    int passes = 0;
    for (; passes < 2000000; passes++) {
        if (game.phase == rules::announce) {
            const bool going = game.begin();
            for (int p = 0; p < 4; p++)
                seats[size_t(p)].observe(p, 4, game.tablefor(p));
            if (!going)
                break;
        }
        game.step();
        for (int p = 0; p < 4; p++) {
            if (!seats[size_t(p)].due())
                continue;
            ASSERT_EQ(p, game.turn);
            ASSERT_EQ(game.phase, rules::waiting);
            const uint8 m = seats[size_t(p)].choose();
            ASSERT_TRUE(game.accept(p, m));
            game.step();
            ASSERT_NE(game.phase, rules::waiting)
                << "seed " << seed << ": " << strategy::levelname(levels[size_t(p)])
                << " sent " << int(m) << " on top " << int(game.top());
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

// A table whose hands are given, player 0 holding mine, and a draw pile of yellow numbers.
rules table(uint8 top, const std::vector<uint8>& mine, const std::vector<std::vector<uint8>>& others)
{
    rules r;
    r.reset();
    r.drawcount = 40;
    for (int i = 0; i < 40; i++)
        r.drawpile[i] = uint8(0x31 + i % 9);
    r.discardcount = 1;
    r.discardpile[0] = top;
    std::copy(mine.begin(), mine.end(), r.hand[0]);
    r.handcount[0] = uint8(mine.size());
    for (size_t p = 0; p < others.size(); p++) {
        std::copy(others[p].begin(), others[p].end(), r.hand[p + 1]);
        r.handcount[p + 1] = uint8(others[p].size());
    }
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
            me.observe(0, 4, r.tablefor(0));
        }
        r.step();
        if (r.phase != rules::waiting || (r.flags & protocol::skipping))
            continue;
        if (next < moves.size()) {
            EXPECT_TRUE(r.accept(r.turn, moves[next++]));
            continue;
        }
        EXPECT_EQ(r.turn, 0);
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
    // Player 0 plays a red 5; the others then play or draw the same cards in both tables,
    // which differ only in the cards they keep hidden: player 1 a yellow 5, player 2 draws
    // a yellow 4 on it (it held no yellow card) and plays it, player 3 a yellow 9.
    const std::vector<uint8> mine = {0x15, 0x0D, 0x23, 0x31, 0x2B, 0x45, 0x17};
    const rules one = table(0x13, mine, {{0x35, 0x41, 0x42, 0x47}, {0x22, 0x14}, {0x39, 0x0E}});
    const rules two = table(0x13, mine, {{0x35, 0x19, 0x2A, 0x0E}, {0x22, 0x46}, {0x39, 0x26}});
    const std::vector<uint8> moves = {0x15, 0x35, 0x00, 0x34, 0x39};
    for (level which : {level::random, level::good, level::best}) {
        EXPECT_EQ(watchandchoose(one, which, moves), watchandchoose(two, which, moves))
            << strategy::levelname(which);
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
    seen.observe(t);
    EXPECT_EQ(seen.discarded(0x0D), 1);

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

struct LevelArgCase {
    std::vector<const char*> args;
    std::optional<level> expected;
    const char* bad;
};

TEST(LevelArg, TheLastLevelCountsAndAnUnknownOneIsRefused)
{
    const std::vector<LevelArgCase> cases = {
        {{}, level::random, ""},
        {{"-nme", "-s10.0.0.1"}, level::random, ""},
        {{"-lgood"}, level::good, ""},
        {{"-lbest", "-nraver1"}, level::best, ""},
        {{"-lgood", "-lrandom"}, level::random, ""},
        {{"-lbest", "-lworst"}, std::nullopt, "worst"},
        {{"-l"}, std::nullopt, ""},
        {{"-lBest"}, std::nullopt, "Best"},
    };
    for (const LevelArgCase& c : cases) {
        std::vector<const char*> argv{"ruk_client_ai"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const char* bad = "";
        EXPECT_EQ(levelarg(int(argv.size()), argv.data(), &bad), c.expected);
        EXPECT_STREQ(bad, c.bad);
    }
}

}  // namespace
