// The turn clock, pass by pass and without a network: a connected player who does not move
// within the limit has the move made by the server ("timeout"), and the rest of that turn;
// after three timeouts in a row the computer stands in for the player until its own line or
// move ("back"); after a game a seat that has not asked for another asks once the limit has
// passed; no clock (0) waits as long as it takes.

#include "server/dealer.h"
#include "tests/support/logged_dealer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int32 limit = 10;  // passes

// A table whose lost seats the computer never takes, with a turn clock of so many passes.
serveroptions clocked(int32 passes)
{
    serveroptions options;
    options.grace = 0;
    options.clock = passes;
    return options;
}

struct TurnClock : ::testing::Test {
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ruktest::seatfour(dealer));
        dealer.deal(7);
        out.logged.clear();
    }

    void say(int player, const char* text)
    {
        char block[protocol::blocksize];
        protocol::writetext(block, "%s\n", text);
        dealer.receive(player, block);
    }

    // Passes until the log has the line, at most limit; how many.
    int until(const std::string& line, int most)
    {
        for (int n = 1; n <= most; n++) {
            dealer.pass();
            if (std::count(out.logged.begin(), out.logged.end(), line) > 0)
                return n;
        }
        return -1;
    }

    long count(const std::string& line) const
    {
        return std::count(out.logged.begin(), out.logged.end(), line);
    }

    ruktest::loggedlines out;
    serveroptions options = clocked(limit);
    seats seated;
    ::dealer dealer{out, seated, options};
};

TEST_F(TurnClock, TheServerMakesAQuietPlayersTurnWhenItsTimeRunsOut)
{
    ASSERT_EQ(until("timeout : player 1 : [ann]\n", 100), limit) << "from the turn's first pass";
    // The rest of the turn (a card after a draw, a wild card's colour) follows at once.
    int n = 0;
    while (dealer.game().table.turn == 0 && n < 5) {
        dealer.pass();
        n++;
    }
    EXPECT_NE(dealer.game().table.turn, 0) << "ann's turn is still open";
    EXPECT_EQ(out.logged, std::vector<std::string>{"timeout : player 1 : [ann]\n"});
}

TEST_F(TurnClock, ThreeTimeoutsInARowAndTheComputerStandsInUntilThePlayerSaysAnything)
{
    ASSERT_GT(until("computer : player 1 : [ann]\n", 2000), 0);
    EXPECT_EQ(count("timeout : player 1 : [ann]\n"), 3);
    EXPECT_EQ(count("timeout : player 2 : [bob]\n"), 2) << "bob's third is still to come";
    EXPECT_EQ(dealer.seating().state(0), seat_state::live) << "ann is still connected";

    // The computer plays ann's turns at its own pace, with no timeout told for them.
    out.logged.clear();
    ASSERT_GT(until("computer : player 4 : [dan]\n", 2000), 0);
    EXPECT_EQ(count("timeout : player 1 : [ann]\n"), 0);

    // Any line of ann's own ends it, and is relayed after the notice.
    out.logged.clear();
    say(0, "here");
    EXPECT_EQ(out.logged,
              (std::vector<std::string>{"back : player 1 : [ann]\n", "1:ann : here\n"}));
    // Ann is on the clock again, from nought.
    out.logged.clear();
    ASSERT_GT(until("timeout : player 1 : [ann]\n", 2000), 0);
    EXPECT_EQ(count("computer : player 1 : [ann]\n"), 0);
}

TEST_F(TurnClock, AfterAGameASeatThatHasNotAskedAsksOnceTheLimitHasPassed)
{
    dealer.game().table.turn = -1;  // the game is over
    dealer.gameover();
    say(1, "/again");
    out.logged.clear();
    for (int n = 1; n < limit; n++)
        dealer.afterpass();
    EXPECT_TRUE(out.logged.empty());
    EXPECT_FALSE(dealer.everyoneasked());
    dealer.afterpass();
    EXPECT_EQ(out.logged,
              (std::vector<std::string>{"again : player 1 : [ann]\n", "again : player 3 : [cid]\n",
                                        "again : player 4 : [dan]\n"}));
    EXPECT_TRUE(dealer.everyoneasked());
}

TEST_F(TurnClock, NoClockWaitsAsLongAsItTakes)
{
    serveroptions none = clocked(0);
    seats others;
    ::dealer without{out, others, none};
    ASSERT_NO_FATAL_FAILURE(ruktest::seatfour(without));
    without.deal(7);
    out.logged.clear();
    for (int n = 0; n < 5000; n++)
        without.pass();
    EXPECT_EQ(without.game().table.turn, 0);
    EXPECT_TRUE(out.logged.empty());
}

TEST_F(TurnClock, ATableWithNoPlayerConnectedHasNobodyLeft)
{
    EXPECT_FALSE(dealer.nobodyleft());
    for (int p = 0; p < 3; p++)
        dealer.lose(p);
    EXPECT_FALSE(dealer.nobodyleft()) << "dan is still there";
    dealer.lose(3);
    EXPECT_TRUE(dealer.nobodyleft());
    dealer.comeback(2, nullptr);
    EXPECT_FALSE(dealer.nobodyleft());
}

}  // namespace
