// A whole game in which the person's seat is played with the mouse alone, on a private X
// server: the real server (its log on standard error), ruk_client in a window, and three
// computer players, all at a hundred times their speed, so that the person's clicks take
// most of the time. The game can end only if the clicks make the person's moves: the table
// waits for the player to move.

#include "table_screen.h"
#include "window_test.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace ruktest;
using namespace ruktest::table;

namespace {

const std::string faster = "RUK_SNOOZE_DIVISOR=100";

class MouseGame : public window_test {
protected:
    // Clicks across the hand, then on the four colour discs, then on the draw pile: whatever
    // of it may be played on this turn is played, the rest does nothing.
    void sweep()
    {
        std::vector<std::pair<int, int>> points;
        for (int x0 = originx + 5; x0 < originx + 400; x0 += 24)
            points.emplace_back(x0, middle(handcard(0, 1)).y);
        for (int j = 0; j < 4; j++)
            points.emplace_back(middle(disc(j)).x, middle(disc(j)).y);
        points.emplace_back(middle(drawpile()).x, middle(drawpile()).y);
        ASSERT_TRUE(x.click_all(points));
    }

    server_process server;
    child_process person;
    child_process computers[3];
};

TEST_F(MouseGame, APersonPlaysAWholeGameByClicks)
{
    std::string why;
    server.environment = {faster};
    server.args = {"-c0"};  // the person's clicks take their time, which no clock cuts short
    ASSERT_TRUE(server.start(why)) << why;
    person.headless = false;
    person.environment = {faster};
    x.attach(person);
    ASSERT_TRUE(person.start(client_path, {"-nperson"}, why)) << why;
    ASSERT_TRUE(server.wait_log("[person]", 10s)) << server.log();
    for (int k = 0; k < 3; k++) {
        computers[k].environment = {faster};
        const std::string name = "-nraver" + std::to_string(k + 1);
        ASSERT_TRUE(computers[k].start(client_ai_path, {name}, why)) << why;
    }
    ASSERT_TRUE(server.wait_log("Game start", 10s)) << server.log();
    ASSERT_TRUE(x.wait_window("rukc ver.0.00"));

    const auto deadline = std::chrono::steady_clock::now() + 240s;
    while (server.log().find("Game over") == std::string::npos) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no end of the game";
        ASSERT_NO_FATAL_FAILURE(sweep());
    }

    // The person's window closes with Ctrl+Q; the server's quit block ends the others.
    ASSERT_TRUE(x.click(originx + 150, originy + 170));  // green table: gives the keyboard
    ASSERT_TRUE(x.key("ctrl+q"));
    auto closed = person.wait_exit(10s);
    ASSERT_TRUE(closed) << "the person's client still runs after Ctrl+Q";
    EXPECT_TRUE(closed->exited && closed->code == 0) << person.log();
    ASSERT_TRUE(server.signal(SIGINT));
    for (child_process& computer : computers) {
        auto status = computer.wait_exit(10s);
        ASSERT_TRUE(status) << "a computer player still runs after the server's quit block";
        EXPECT_TRUE(status->exited && status->code == 0);
    }
    auto status = server.wait_exit(10s);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exited && status->code == 0);
}

}  // namespace
