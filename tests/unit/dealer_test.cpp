// The dealer plays on, pass by pass and without a network: a lost seat is played by the
// server once its grace has passed, at the computer player's pace, until its player comes
// back; after a game every seat asks once for another, a seat nobody plays counts as asking,
// and the next game starts with the next first player.

#include "server/dealer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct lines : outlet {
    void send(int, const char*) override {}
    void relay(const char*) override {}
    void notify(int, const char*, bool) override {}
    void log(const char* text) override { logged.emplace_back(text); }
    std::vector<std::string> logged;
};

struct DealerPlaysOn : ::testing::Test {
    void SetUp() override
    {
        for (const char* name : {"ann", "bob", "cid", "dan"}) {
            char block[protocol::blocksize];
            protocol::writejoin(block, name);
            ASSERT_TRUE(dealer.join(block, nullptr));
        }
        dealer.deal(7);
        out.logged.clear();
    }

    void say(int player, const char* text)
    {
        char block[protocol::blocksize];
        protocol::writetext(block, "%s\n", text);
        dealer.chat(player, block);
    }

    lines out;
    serveroptions options{5, strategy::level::good};
    seats seated;
    ::dealer dealer{out, seated, options};
};

TEST_F(DealerPlaysOn, ALostSeatIsPlayedAfterItsGraceAtThePaceUntilItsPlayerIsBack)
{
    dealer.pass();  // ann's turn
    const protocol::tablestate first = dealer.game().table.seenby(0);
    // Passes until the log has a line or the table changes, at most limit.
    const auto passes = [&](int limit) {
        out.logged.clear();
        int n = 0;
        while (out.logged.empty() && dealer.game().table.seenby(0) == first && n < limit) {
            dealer.pass();
            n++;
        }
        return n;
    };
    dealer.lose(0);
    EXPECT_EQ(passes(10), 5) << "the grace, in passes";
    EXPECT_EQ(out.logged, std::vector<std::string>{"computer : player 1 : [ann]\n"});
    EXPECT_EQ(dealer.seating().state(0), seat_state::computer);

    // Back before the computer moved: it stops at once.
    EXPECT_EQ(passes(50), 50);
    dealer.comeback(0, nullptr);
    EXPECT_EQ(passes(300), 300) << "someone moved for ann";

    // Lost again: the move goes out in the hundredth pass in which the seat may move,
    // counted from the one in which the computer sat in, and is made in that pass.
    dealer.lose(0);
    EXPECT_EQ(passes(10), 5);
    EXPECT_EQ(passes(300), 99);
    EXPECT_TRUE(out.logged.empty());
}

TEST_F(DealerPlaysOn, EverySeatAsksOnceAndTheNextGameStartsWithTheNextPlayer)
{
    say(0, "/again");
    EXPECT_EQ(out.logged, std::vector<std::string>{"1:ann : /again\n"}) << "chat in the game";
    dealer.game().table.turn = -1;  // the game is over
    dealer.gameover();
    out.logged.clear();
    dealer.lose(3);  // a seat nobody plays asks by itself
    say(0, "/again");
    say(0, "/again");
    say(1, "/again ");  // not the command
    EXPECT_FALSE(dealer.everyoneasked());
    say(1, "/again");
    EXPECT_FALSE(dealer.everyoneasked());
    say(2, "/again");
    EXPECT_TRUE(dealer.everyoneasked());
    EXPECT_EQ(out.logged, (std::vector<std::string>{
                              "lost : player 4 : [dan]\n", "again : player 4 : [dan]\n",
                              "again : player 1 : [ann]\n", "2:bob : /again \n",
                              "again : player 2 : [bob]\n", "again : player 3 : [cid]\n"}));
    dealer.deal(8);
    EXPECT_EQ(dealer.game().table.turn, 1) << "the player after the last game's first";
    EXPECT_FALSE(dealer.everyoneasked());
}

}  // namespace
