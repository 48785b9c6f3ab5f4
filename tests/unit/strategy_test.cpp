// The computer player: the moves it chooses among, its countdown, and whole games in which
// computer players move through the server's rules.

#include "client/gamestate.h"
#include "server/rules.h"
#include "strategy/legal.h"
#include "strategy/pacing.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

struct CandidateCase {
    const char* what;
    uint8 top;
    int8 drawnum;
    std::vector<uint8> hand;
    std::vector<uint8> expected;
};

void PrintTo(const CandidateCase& c, std::ostream* out)
{
    *out << c.what;
}

gamestate holding(uint8 top, int8 drawnum, const std::vector<uint8>& hand)
{
    gamestate s;
    s.players = 4;
    s.myno = 0;
    s.turn = 0;
    s.top = top;
    s.drawnum = drawnum;
    s.handcount[0] = uint8(hand.size());
    std::copy(hand.begin(), hand.end(), s.hand);
    return s;
}

class Candidates : public ::testing::TestWithParam<CandidateCase> {};

TEST_P(Candidates, AreTheLegalMovesInHandOrder)
{
    const CandidateCase& c = GetParam();
    uint8 out[protocol::handsize];
    const int n = strategy::candidates(holding(c.top, c.drawnum, c.hand), 0, out);
    EXPECT_EQ(std::vector<uint8>(out, out + n), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Candidates,
    ::testing::Values(
        CandidateCase{
            "colour_choice_whatever_the_hand", 0x0D, 1, {0x15, 0x0E}, {0xF1, 0xF2, 0xF3, 0xF4}},
        CandidateCase{"colour_choice_after_wild_draw_four", 0x0E, 4, {}, {0xF1, 0xF2, 0xF3, 0xF4}},
        CandidateCase{
            "playable_in_hand_order", 0x25, 1, {0x33, 0x27, 0x0D, 0x15, 0x46}, {0x27, 0x0D, 0x15}},
        CandidateCase{"card_held_twice_counts_twice", 0x25, 1, {0x21, 0x33, 0x21}, {0x21, 0x21}},
        CandidateCase{"draw_when_none_fits", 0x25, 1, {0x33, 0x46, 0x17}, {0x00}},
        CandidateCase{"draw_with_empty_hand", 0x25, 1, {}, {0x00}},
        CandidateCase{"penalty_only_same_value", 0x1C, 2, {0x3C, 0x13, 0x0E, 0x1C}, {0x3C, 0x1C}},
        CandidateCase{"penalty_four_without_one_draws", 0x2E, 4, {0x0D, 0x2C, 0x25}, {0x00}},
        CandidateCase{"wilds_on_any_top", 0x47, 1, {0x0E, 0x0D}, {0x0E, 0x0D}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(CandidateCount, AWholeDeckInHandGivesAHundredAndEight)
{
    uint8 out[protocol::handsize];
    const gamestate s = holding(0x13, 1, std::vector<uint8>(108, 0x0D));
    EXPECT_EQ(strategy::candidates(s, 0, out), 108);
}

// The pass number (from 1) in which the countdown lets the move out, within limit passes.
int firstmove(gamestate& s, int32& aiwait, int limit, const std::vector<int>& skipped = {})
{
    for (int pass = 1; pass <= limit; pass++) {
        const bool skipping = std::find(skipped.begin(), skipped.end(), pass) != skipped.end();
        s.flags = skipping ? protocol::skipping : 0;
        if (strategy::countdown(s, s.myno, aiwait))
            return pass;
    }
    return 0;
}

TEST(Countdown, MovesInTheHundredthPassInWhichItMayMove)
{
    gamestate s = holding(0x13, 1, {0x14});
    int32 aiwait = strategy::patience;
    EXPECT_EQ(firstmove(s, aiwait, 300), 100);
    EXPECT_EQ(aiwait, strategy::patience);
    EXPECT_EQ(firstmove(s, aiwait, 300), 100) << "each move waits the full count";
}

TEST(Countdown, PassesOfOthersAndSkipsDoNotCount)
{
    gamestate s = holding(0x13, 1, {0x14});
    int32 aiwait = strategy::patience;
    std::vector<int> skipped;
    for (int pass = 10; pass < 60; pass++)
        skipped.push_back(pass);
    EXPECT_EQ(firstmove(s, aiwait, 300, skipped), 150);

    s.turn = 2;
    aiwait = strategy::patience;
    EXPECT_EQ(firstmove(s, aiwait, 300), 0);
    EXPECT_EQ(aiwait, strategy::patience);
}

// Computer players seated at the server's rules, each seeing only its own table state: every
// move they choose is taken, and every game ends.
TEST(ComputerPlayers, EveryChosenMoveIsTakenByTheRules)
{
    std::srand(7);
    std::mt19937 random(11);
    for (int g = 0; g < 300; g++) {
        rules game;
        game.deal(unsigned(7 + g));
        gamestate seat[4];
        for (int p = 0; p < 4; p++) {
            protocol::playerlist list;
            list.myno = p;
            list.players = 4;
            char block[protocol::blocksize];
            protocol::writelist(block, list);
            ASSERT_TRUE(seat[p].applylist(block));
        }
        int passes = 0;
        for (; passes < 200000; passes++) {
            if (game.phase == rules::announce) {
                const bool going = game.begin();
                for (int p = 0; p < 4; p++) {
                    char block[protocol::blocksize];
                    protocol::writetable(block, game.tablefor(p), game.players(), p);
                    ASSERT_TRUE(seat[p].applytable(block));
                }
                if (!going)
                    break;
            }
            game.step();
            const int p = game.turn;
            if (game.phase != rules::waiting || !seat[p].maymove())
                continue;
            uint8 moves[protocol::handsize];
            const int n = strategy::candidates(seat[p], p, moves);
            const uint8 m = moves[std::rand() % n];
            ASSERT_TRUE(game.accept(p, m));
            game.step();
            ASSERT_NE(game.phase, rules::waiting)
                << "game " << g << ": move " << int(m) << " refused on top " << int(game.top());
        }
        EXPECT_TRUE(game.over()) << "game " << g << " did not end";
        EXPECT_EQ(seat[0].turn, -1);
    }
}

}  // namespace
