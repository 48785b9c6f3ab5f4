// The turn clock, pass by pass and without a network, with the time the test gives: a player who
// does not move within the limit has the move made by the server ("timeout"), and the rest of
// that turn; the time runs from the turn's start, and neither a drop and a comeback, nor a chat
// line, nor a move that changes nothing stretches it or resets the count; after three timeouts in
// a row the computer stands in until the player's own move ("back"), after six in a game it keeps
// the seat until the game ends; a turn that comes back after a skip starts afresh; after a game a
// seat that has not asked for another asks once the limit has passed; no clock (0) waits as long
// as it takes.

#include "game/card.h"
#include "server/dealer.h"
#include "tests/support/logged_dealer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int32 limit = 10;  // passes
// The turn's first pass starts its time: the move is made in the pass in which the limit's time
// has gone by since, the one after limit passes.
constexpr int timedout = limit + 1;

struct TurnClock : ::testing::Test {
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open(limit, 0, {"ann", "bob", "cid", "dan"})); }

    // A table of the players named, dealt, with a turn clock and a grace of so many passes (0:
    // none).
    void open(int32 clock, int32 grace, std::vector<const char*> names)
    {
        options.clock = clock * ruktest::passtime;
        options.grace = grace * ruktest::passtime;
        dealer.reset();
        seated.emplace();
        dealer.emplace(out, *seated, options);
        for (const char* name : names) {
            char block[protocol::blocksize];
            protocol::writejoin(block, name);
            ASSERT_TRUE(dealer->join(block, nullptr)) << name;
        }
        dealer->deal(7);
        out.logged.clear();
    }

    void pass() { dealer->pass(now += ruktest::passtime); }
    void say(int player, const char* text)
    {
        char block[protocol::blocksize];
        protocol::writetext(block, "%s\n", text);
        dealer->receive(player, block, now);
    }
    void move(int player, uint8 m)
    {
        char block[protocol::blocksize];
        protocol::writemove(block, m);
        dealer->receive(player, block, now);
    }

    const rules& game() const { return dealer->game(); }
    // Whether the table waits for the player's move.
    bool waitingfor(int player) const
    {
        return game().table.turn == player && game().phase == rules::waiting &&
               !game().table.skipping;
    }
    uint8 legalmove() const
    {
        uint8 moves[protocol::handsize];
        game().table.moves(moves);
        return moves[0];
    }

    // Passes until done, at most most; how many, or -1.
    int passuntil(const std::function<bool()>& done, int most)
    {
        for (int n = 1; n <= most; n++) {
            pass();
            if (done())
                return n;
        }
        return -1;
    }
    int until(const std::string& line, int most)
    {
        return passuntil([&] { return count(line) > 0; }, most);
    }
    long count(const std::string& line) const
    {
        return std::count(out.logged.begin(), out.logged.end(), line);
    }

    ruktest::loggedlines out;
    serveroptions options;
    std::optional<seats> seated;
    std::optional<::dealer> dealer;
    bigtime_t now = 0;
};

TEST_F(TurnClock, TheServerMakesAQuietPlayersTurnWhenItsTimeRunsOut)
{
    ASSERT_EQ(until("timeout : player 1 : [ann]\n", 100), timedout);
    // The rest of the turn (a card after a draw, a wild card's colour) follows at once.
    int n = 0;
    while (game().table.turn == 0 && n < 5) {
        pass();
        n++;
    }
    EXPECT_NE(game().table.turn, 0) << "ann's turn is still open";
    EXPECT_EQ(out.logged, std::vector<std::string>{"timeout : player 1 : [ann]\n"});
}

TEST_F(TurnClock, NeitherChatNorAMoveThatChangesNothingCountsOnlyAMoveOfTheTableDoes)
{
    // At the start of each of her turns ann chats and sends a move byte that changes nothing.
    bool sent = false;
    const auto stalling = [&] {
        if (game().table.turn != 0 || game().table.skipping) {
            sent = false;
        } else if (!sent && game().phase == rules::waiting) {
            say(0, "one moment");
            move(0, 0xEE);
            sent = true;
        }
        return count("computer : player 1 : [ann]\n") > 0;
    };
    ASSERT_GT(passuntil(stalling, 5000), 0);
    EXPECT_EQ(count("timeout : player 1 : [ann]\n"), 3) << "three in a row";
    EXPECT_EQ(dealer->seating().state(0), seat_state::live) << "ann is still connected";

    // The computer plays her turns now, at its own pace; her chat and a move that changes nothing
    // leave it there, and the first move of hers that changes the table brings her back.
    ASSERT_GT(passuntil([&] { return waitingfor(0); }, 2000), 0);
    out.logged.clear();
    say(0, "here");
    move(0, 0xEE);
    pass();
    ASSERT_TRUE(waitingfor(0)) << "the move changed the table";
    EXPECT_EQ(out.logged, std::vector<std::string>{"1:ann : here\n"});
    move(0, legalmove());
    pass();
    EXPECT_EQ(out.logged.back(), "back : player 1 : [ann]\n");
    EXPECT_FALSE(dealer->seating().at(0).computer.has_value());

    // On the clock again, the count from nought: the next timeout brings no computer.
    out.logged.clear();
    ASSERT_GT(until("timeout : player 1 : [ann]\n", 2000), 0);
    EXPECT_EQ(count("computer : player 1 : [ann]\n"), 0);
}

TEST_F(TurnClock, ADropAndAComebackInTheTurnStretchNeitherItsTimeNorTheGrace)
{
    // The clock runs on while the seat is lost: ann drops and comes back every other pass.
    bool lost = false;
    int n = 1;
    for (; n <= 100; n++) {
        pass();
        if (count("timeout : player 1 : [ann]\n") > 0)
            break;
        if (n % 2 == 0) {
            lost ? dealer->comeback(0, nullptr) : dealer->lose(0, now);
            lost = !lost;
        }
    }
    EXPECT_EQ(n, timedout);

    // Without a clock, the grace of the turn's first loss holds for every loss in the turn.
    ASSERT_NO_FATAL_FAILURE(open(0, 5, {"ann", "bob", "cid", "dan"}));
    pass();
    dealer->lose(0, now);  // the computer sits in five passes from now
    pass();
    pass();
    dealer->comeback(0, nullptr);
    pass();
    dealer->lose(0, now);
    EXPECT_EQ(until("computer : player 1 : [ann]\n", 20), 2);
}

TEST_F(TurnClock, SixTimeoutsInAGameAndTheComputerKeepsTheSeatToItsEnd)
{
    // Ten cards each, and the others move at once, so that ann's turns come often and she still
    // holds cards after six of them.
    options.rules.cards = game::tablerules::mostcards;
    ASSERT_NO_FATAL_FAILURE(open(limit, 0, {"ann", "bob", "cid", "dan"}));
    const auto othersmove = [&] {
        for (int p = 1; p < 4; p++) {
            if (waitingfor(p))
                move(p, legalmove());
        }
    };
    const auto told = [&](const std::string& line) {
        return passuntil(
            [&] {
                othersmove();
                return count(line) > 0;
            },
            2000);
    };
    ASSERT_GT(told("computer : player 1 : [ann]\n"), 0);
    ASSERT_GT(passuntil([&] { return waitingfor(0); }, 2000), 0);
    move(0, legalmove());
    pass();
    ASSERT_EQ(out.logged.back(), "back : player 1 : [ann]\n");
    out.logged.clear();
    out.told.clear();

    ASSERT_GT(told("computer : player 1 : [ann]\n"), 0);
    EXPECT_EQ(count("timeout : player 1 : [ann]\n"), 3) << "six in the game";
    EXPECT_EQ(out.told,
              std::vector<std::string>{
                  "0:6 timeouts in this game: the computer plays your seat until it ends\n"});

    // Her moves are not taken, and a drop and a comeback leave the seat to the computer.
    ASSERT_GT(passuntil(
                  [&] {
                      othersmove();
                      return waitingfor(0);
                  },
                  2000),
              0);
    const protocol::tablestate before = game().table.seenby(0);
    move(0, legalmove());
    pass();
    EXPECT_EQ(game().table.seenby(0), before);
    dealer->lose(0, now);
    dealer->comeback(0, nullptr);
    EXPECT_TRUE(dealer->seating().kept(0));

    // The next game is hers again.
    dealer->game().table.turn = -1;
    dealer->gameover(now);
    dealer->deal(8);
    EXPECT_FALSE(dealer->seating().at(0).computer.has_value());
    EXPECT_EQ(dealer->seating().state(0), seat_state::live);
}

// Two players: ann's one card that fits is a Skip, which the server plays for her when her time
// runs out; bob is skipped, and the turn that comes back to her is a fresh one.
TEST_F(TurnClock, ATurnThatComesBackAfterASkipStartsAfresh)
{
    ASSERT_NO_FATAL_FAILURE(open(limit, 0, {"ann", "bob"}));
    game::table& table = dealer->game().table;
    const uint8 top = table.top();
    const int colour = card::colour(top);
    const int other = colour % card::colours + 1;
    const int unlike = card::value(top) < 9 ? card::value(top) + 1 : 0;
    table.hand[0][0] = card::make(colour, card::skip);
    for (int k = 1; k < table.handcount[0]; k++)
        table.hand[0][k] = card::make(other, unlike);

    ASSERT_EQ(until("timeout : player 1 : [ann]\n", 100), timedout);
    ASSERT_TRUE(table.skipping) << "the server played her Skip";
    out.logged.clear();
    ASSERT_GT(passuntil([&] { return waitingfor(0); }, 300), 0);
    const protocol::tablestate before = table.seenby(0);
    for (int n = 1; n < limit; n++)
        pass();
    EXPECT_EQ(table.seenby(0), before) << "the server moved before her time was over";
    EXPECT_TRUE(out.logged.empty());
    pass();
    EXPECT_EQ(out.logged, std::vector<std::string>{"timeout : player 1 : [ann]\n"});
}

TEST_F(TurnClock, AfterAGameASeatThatHasNotAskedAsksOnceTheLimitHasPassed)
{
    dealer->game().table.turn = -1;  // the game is over
    dealer->gameover(now);
    say(1, "/again");
    out.logged.clear();
    for (int n = 1; n < limit; n++)
        dealer->afterpass(now += ruktest::passtime);
    EXPECT_TRUE(out.logged.empty());
    EXPECT_FALSE(dealer->everyoneasked());
    dealer->afterpass(now += ruktest::passtime);
    EXPECT_EQ(out.logged,
              (std::vector<std::string>{"again : player 1 : [ann]\n", "again : player 3 : [cid]\n",
                                        "again : player 4 : [dan]\n"}));
    EXPECT_TRUE(dealer->everyoneasked());
}

TEST_F(TurnClock, NoClockWaitsAsLongAsItTakes)
{
    ASSERT_NO_FATAL_FAILURE(open(0, 0, {"ann", "bob", "cid", "dan"}));
    for (int n = 0; n < 5000; n++)
        pass();
    EXPECT_EQ(game().table.turn, 0);
    EXPECT_TRUE(out.logged.empty());
}

TEST_F(TurnClock, ATableWithNoPlayerConnectedHasNobodyLeft)
{
    EXPECT_FALSE(dealer->nobodyleft());
    for (int p = 0; p < 3; p++)
        dealer->lose(p, now);
    EXPECT_FALSE(dealer->nobodyleft()) << "dan is still there";
    dealer->lose(3, now);
    EXPECT_TRUE(dealer->nobodyleft());
    dealer->comeback(2, nullptr);
    EXPECT_FALSE(dealer->nobodyleft());
}

}  // namespace
