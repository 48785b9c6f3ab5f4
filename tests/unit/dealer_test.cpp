// The dealer plays on, pass by pass and without a network: a lost seat is played by the
// server once its grace has passed, at the computer player's pace, until its player comes
// back; after a game every seat asks once for another, a seat nobody plays counts as asking,
// and the next game starts with the next first player.

#include "program/userfiles.h"
#include "server/dealer.h"
#include "tests/support/logged_dealer.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct DealerPlaysOn : ::testing::Test {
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
        dealer.chat(player, block, now);
    }

    void pass() { dealer.pass(now += ruktest::passtime); }

    ruktest::loggedlines out;
    serveroptions options = [] {
        serveroptions o;
        o.grace = 5 * ruktest::passtime;
        return o;
    }();
    bigtime_t now = 0;
    seats seated;
    ::dealer dealer{out, seated, options};
};

TEST_F(DealerPlaysOn, ALostSeatIsPlayedAfterItsGraceAtThePaceUntilItsPlayerIsBack)
{
    pass();  // ann's turn
    const protocol::tablestate first = dealer.game().table.seenby(0);
    // Passes until the log has a line or the table changes, at most limit.
    const auto passes = [&](int limit) {
        out.logged.clear();
        int n = 0;
        while (out.logged.empty() && dealer.game().table.seenby(0) == first && n < limit) {
            pass();
            n++;
        }
        return n;
    };
    dealer.lose(0, now);
    EXPECT_EQ(passes(10), 5) << "the grace, in passes";
    EXPECT_EQ(out.logged, std::vector<std::string>{"computer : player 1 : [ann]\n"});
    EXPECT_EQ(dealer.seating().state(0), seat_state::computer);

    // Back before the computer moved: it stops at once.
    EXPECT_EQ(passes(50), 50);
    dealer.comeback(0, nullptr);
    EXPECT_EQ(passes(300), 300) << "someone moved for ann";

    // Lost again in the same turn: the grace of its first loss is over, and the computer sits
    // in at once. Its move goes out in the hundredth pass in which the seat may move, counted
    // from the one in which the computer sat in, and is made in that pass.
    dealer.lose(0, now);
    EXPECT_EQ(passes(10), 1) << "the grace started again";
    EXPECT_EQ(passes(300), 99);
    EXPECT_TRUE(out.logged.empty());
}

TEST_F(DealerPlaysOn, EverySeatAsksOnceAndTheNextGameStartsWithTheNextPlayer)
{
    say(0, "/again");
    EXPECT_EQ(out.logged, std::vector<std::string>{"1:ann : /again\n"}) << "chat in the game";
    dealer.game().table.turn = -1;  // the game is over
    dealer.gameover(now);
    out.logged.clear();
    dealer.lose(3, now);  // a seat nobody plays asks by itself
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

// A seat's chat lines beyond a few a second are neither relayed nor logged; the log tells how
// many, in one line a second at most.
TEST_F(DealerPlaysOn, AChatFloodIsRelayedAFewLinesASecondAndTheRestCountedOnceASecond)
{
    const auto lines = [&](const std::string& line) {
        return std::count(out.logged.begin(), out.logged.end(), line);
    };
    const bigtime_t start = now;
    for (int k = 0; k < 20; k++) {  // a line a pass
        say(1, "spam");
        dealer.summarise(now += ruktest::passtime);
    }
    EXPECT_EQ(lines("2:bob : spam\n"), chatgate::lines);
    EXPECT_EQ(out.logged.size(), std::size_t(chatgate::lines)) << "told before a second passed";
    say(0, "hello");  // another seat's lines are its own
    EXPECT_EQ(lines("1:ann : hello\n"), 1);

    // The first held line came in the ninth pass.
    now = start + chatgate::lines * ruktest::passtime + chatgate::second;
    dealer.summarise(now);
    dealer.summarise(now);
    EXPECT_EQ(lines("12 chat lines from bob not relayed\n"), 1);
    say(1, "spam");
    EXPECT_EQ(lines("2:bob : spam\n"), chatgate::lines + 1) << "a second after the first";
}

// A game night's table of four, whose games end with the places given.
struct DealerNight : ::testing::Test {
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(ruktest::seatfour(dealer)); }

    // A game dealt and ended with these places (0: still holding cards).
    void play(std::vector<std::uint8_t> places)
    {
        dealer.deal(7);
        std::copy(places.begin(), places.end(), dealer.game().table.place);
        dealer.game().table.turn = -1;
        out.logged.clear();
        dealer.gameover(0);
    }

    ruktest::loggedlines out;
    serveroptions options = [] {
        serveroptions o;
        o.matchpoints = 100;
        return o;
    }();
    seats seated;
    ::dealer dealer{out, seated, options};
};

// The totals live on the seats, so a lost seat keeps its points, gains those of the games played
// without its player (by the computer, once its grace is over), and its player takes them back
// with it.
TEST_F(DealerNight, ASeatKeepsItsTotalAcrossALossAndAComeback)
{
    ruktest::scratch_folder state;
    ASSERT_FALSE(state.path().empty());
    setenv("XDG_STATE_HOME", state.path().c_str(), 1);  // where the record goes
    play({2, 1, 0, 3});
    EXPECT_EQ(out.logged[1], "standings : [bob] 3, [ann] 2, [dan] 1, [cid] 0\n");
    dealer.lose(1, 0);
    play({3, 1, 2, 0});  // the seat that bob lost comes first again
    EXPECT_EQ(out.logged[1], "standings : [bob] 6, [ann] 3, [cid] 2, [dan] 1\n");
    dealer.comeback(1, nullptr);
    play({0, 3, 1, 2});
    EXPECT_EQ(out.logged[1], "standings : [bob] 7, [cid] 5, [ann] 3, [dan] 3\n");
    EXPECT_EQ(userfiles::read(state.path() + "/ruk/games.jsonl").size(), 3u);
    unsetenv("XDG_STATE_HOME");
}

// Run by systemd with StateDirectory=, the server keeps its record in the folder made for it;
// a client's state stays where the person's is.
TEST_F(DealerNight, ATableRunAsAServiceKeepsItsRecordInTheFolderMadeForIt)
{
    ruktest::scratch_folder home, service;
    ASSERT_FALSE(home.path().empty() || service.path().empty());
    setenv("XDG_STATE_HOME", home.path().c_str(), 1);
    setenv("STATE_DIRECTORY", (service.path() + ":/var/lib/other").c_str(), 1);
    EXPECT_EQ(userfiles::state("games.jsonl"), home.path() + "/ruk/games.jsonl") << "a client";
    userfiles::usestatedirectory();  // as the server does
    EXPECT_EQ(userfiles::state("games.jsonl"), service.path() + "/games.jsonl");
    play({1, 2, 3, 0});
    EXPECT_EQ(userfiles::read(service.path() + "/games.jsonl").size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(home.path() + "/ruk/games.jsonl"));
    unsetenv("STATE_DIRECTORY");
    unsetenv("XDG_STATE_HOME");
}

}  // namespace
