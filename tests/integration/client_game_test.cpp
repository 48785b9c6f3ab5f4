// Four computer players play a whole game against the real server, nobody at the screen;
// then SIGINT to the server ends every program in order. Their passes are a hundred times
// shorter than in play (RUK_SNOOZE_DIVISOR): a game counts passes, and at full speed it
// lasts several minutes, a second for every move, and now and then an hour. In the second
// game one of them is killed and another takes its seat back.

#include "child_process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

using namespace ruktest;

namespace {

const std::string faster = "RUK_SNOOZE_DIVISOR=100";

// The server and four computer players, bot1 to bot4, seated one at a time so that the join
// order is known, up to the start of the game; levels gives each one's, if not random.
void seatfour(server_process& server, child_process (&players)[4],
              const std::vector<std::string>& levels = {})
{
    server.environment = {faster};
    std::string why;
    ASSERT_TRUE(server.start(why)) << why;
    for (int k = 0; k < 4; k++) {
        players[k].environment = {faster};
        std::vector<std::string> args = {"-nbot" + std::to_string(k + 1)};
        if (!levels.empty())
            args.push_back("-l" + levels[size_t(k)]);
        ASSERT_TRUE(players[k].start(client_ai_path, args, why)) << why;
        ASSERT_TRUE(server.wait_log("[bot" + std::to_string(k + 1) + "]\n", 10s));
    }
    ASSERT_TRUE(server.wait_log("Game start\n", 10s));
}

}  // namespace

TEST(ComputerGame, FourComputerPlayersPlayAWholeGame)
{
    server_process server;
    child_process players[4];
    ASSERT_NO_FATAL_FAILURE(seatfour(server, players));
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(server.wait_log("Game over\n", 240s)) << "no end of the game after 240 s";
    const auto took = std::chrono::steady_clock::now() - started;
    ::testing::Test::RecordProperty(
        "game_seconds", int(std::chrono::duration_cast<std::chrono::seconds>(took).count()));
    for (int k = 0; k < 4; k++) {
        EXPECT_TRUE(players[k].wait_log("Game over\n", 5s)) << "player " << k + 1;
        EXPECT_NE(players[k].log().find("you are player " + std::to_string(k + 1) + "\n"),
                  std::string::npos);
    }

    ASSERT_TRUE(server.signal(SIGINT));
    auto status = server.wait_exit(2s);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 0);
    for (int k = 0; k < 4; k++) {
        SCOPED_TRACE(::testing::Message() << "player " << k + 1);
        auto ended = players[k].wait_exit(1s);
        ASSERT_TRUE(ended) << "still running a second after the server quit";
        EXPECT_TRUE(ended->exited);
        EXPECT_EQ(ended->code, 0);
        EXPECT_EQ(players[k].output(), "") << "no network call failed";
    }
    EXPECT_EQ(server.output(), "");
}

// The three levels at one table of real programs: each one's moves keep the game going to
// its end (a refused move would be sent again and again, and the game would never end).
TEST(ComputerGame, EveryLevelPlaysAWholeGame)
{
    server_process server;
    child_process players[4];
    ASSERT_NO_FATAL_FAILURE(seatfour(server, players, {"best", "good", "random", "best"}));
    ASSERT_TRUE(server.wait_log("Game over\n", 240s)) << "no end of the game after 240 s";
    for (int k = 0; k < 4; k++)
        EXPECT_TRUE(players[k].wait_log("Game over\n", 5s)) << "player " << k + 1;
    ASSERT_TRUE(server.signal(SIGINT));
    for (int k = 0; k < 4; k++) {
        auto ended = players[k].wait_exit(2s);
        ASSERT_TRUE(ended) << "player " << k + 1 << " still running after the server quit";
        EXPECT_EQ(ended->code, 0);
    }
}

// A computer player is killed once the game has started; another one, started under its name
// with the same seat keys (as on the same machine), takes the seat back and plays the game to
// its end with the other three.
TEST(ComputerGame, AComputerPlayerTakesADroppedSeatAndPlaysToTheEnd)
{
    server_process server;
    child_process players[4];
    ASSERT_NO_FATAL_FAILURE(seatfour(server, players));
    ASSERT_TRUE(players[2].wait_log("Game start\n", 10s)) << "bot3 never heard the game start";

    ASSERT_TRUE(players[2].signal(SIGKILL));
    ASSERT_TRUE(players[2].wait_exit(2s));
    ASSERT_TRUE(server.wait_log("lost : player 3 : [bot3]\n", 10s)) << server.log();
    child_process heir;
    heir.environment = {faster, "XDG_STATE_HOME=" + players[2].statehome()};
    std::string why;
    ASSERT_TRUE(heir.start(client_ai_path, {"-nbot3"}, why)) << why;
    ASSERT_TRUE(server.wait_log("back : player 3 : [bot3]\n", 10s)) << server.log();
    ASSERT_TRUE(server.wait_log("Game over\n", 240s)) << "no end of the game after 240 s";

    const std::string log = server.log();
    EXPECT_LT(log.find("back : player 3 : [bot3]\n"), log.find("Game over\n"))
        << "the game was over before the seat was taken back";
    EXPECT_EQ(log.find("lost : "), log.rfind("lost : ")) << "one loss, told once";
    EXPECT_TRUE(heir.wait_log("Game over\n", 5s));
    EXPECT_NE(heir.log().find("you are player 3\n"), std::string::npos);

    ASSERT_TRUE(server.signal(SIGINT));
    auto status = server.wait_exit(2s);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 0);
    for (child_process* p : {&players[0], &players[1], &players[3], &heir}) {
        auto ended = p->wait_exit(1s);
        ASSERT_TRUE(ended) << "still running a second after the server quit";
        EXPECT_TRUE(ended->exited);
        EXPECT_EQ(ended->code, 0);
        EXPECT_EQ(p->output(), "") << "no network call failed";
    }
    // The killed player's socket may have been found broken by a send before a read found it
    // closed: then that one send, and no other, reports it.
    const std::string out = server.output();
    EXPECT_TRUE(out == "" || out == "error : BNetEndpoint : Send\n") << out;
}
