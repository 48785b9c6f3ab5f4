// The real ruk_server with its log window on a private X server: the log lines on the screen
// as players join, closing the window, which sends everyone the quit block, and a port that
// another program holds, which the window tells until the person closes it.

#include "window_test.h"

#include "raw_client.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>

using namespace ruktest;

namespace {

const char* const server_title = "rukwindow ver.0.00";

class ServerWindow : public window_test {
protected:
    void SetUp() override
    {
        window_test::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(port_free(10s)) << "port 60001 still answers: another server is running";
        x.attach(server);
        std::string why;
        ASSERT_TRUE(server.start(server_path, {}, why)) << why;
        auto found = x.wait_window(server_title);
        ASSERT_TRUE(found) << "no window \"" << server_title << "\" within 10 s";
        window = *found;
        EXPECT_EQ(window.x, 50);
        EXPECT_EQ(window.y, 50);
        EXPECT_EQ(window.width, 400);
        EXPECT_EQ(window.height, 300);
        // Where players join, then "Waiting for 4 players", white on black, 10 pixels in from
        // the window's corner, 18 pixels a line: at least two lines, however the first wraps.
        screenshot s;
        x.wait_screen([&](const screenshot& shot) { return lowest_text(shot) >= 60 + 18; }, 10s,
                      &s);
        ASSERT_GT(s.count({60, 60, 440, 78}, bright), 30) << "no first line in the log window";
        EXPECT_GE(lowest_text(s), 60 + 18) << "fewer than two lines";
        EXPECT_EQ(s.at(440, 340), (rgb{0, 0, 0}));
    }

    static bool bright(rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; }

    // The screen row of the lowest text in the log window, or -1.
    int lowest_text(const screenshot& s) const
    {
        for (int y = window.y + window.height - 1; y >= window.y; y--) {
            if (s.count({window.x, y, window.x + window.width, y + 1}, bright) > 0)
                return y;
        }
        return -1;
    }

    // A player joins under the name; the log window must show one more line for it.
    void join(const std::string& name)
    {
        const int before = lowest_text(x.shot());
        auto c = raw_client::connect();
        ASSERT_NE(c, nullptr) << "cannot connect to port " << game_port;
        ASSERT_TRUE(c->send(join_block(name)));
        ASSERT_TRUE(c->receive_kind('@')) << "no answer to the join";
        ASSERT_TRUE(c->receive_kind('J')) << "no player list";
        players.push_back(std::move(c));
        screenshot s;
        EXPECT_TRUE(x.wait_screen(
            [&](const screenshot& shot) { return lowest_text(shot) >= before + 12; }, 5s, &s))
            << "no new line for " << name << " below row " << before << " (lowest now "
            << lowest_text(s) << ")";
    }

    child_process server;
    xwindow window;
    std::vector<std::unique_ptr<raw_client>> players;
};

TEST_F(ServerWindow, LogShowsALineForEachJoin)
{
    ASSERT_NO_FATAL_FAILURE(join("alice"));
    ASSERT_NO_FATAL_FAILURE(join("bob"));
    // With a window the log goes there, not to standard error.
    EXPECT_EQ(server.log().find("join"), std::string::npos) << server.log();
    EXPECT_EQ(server.output(), "");
}

TEST_F(ServerWindow, ADroppedPlayerLeavesChatFlowingAndTheCloseStillReachesTheRest)
{
    const std::vector<std::string> names = {"alice", "bob", "carol", "dave"};
    for (const std::string& name : names)
        ASSERT_NO_FATAL_FAILURE(join(name));
    for (auto& p : players)
        ASSERT_TRUE(p->receive_kind('C')) << "no first table state";

    // Carol's connection drops in the middle of the game: the others are told once.
    players[2].reset();
    for (int k : {0, 1, 3}) {
        auto line = players[k]->receive_kind('@');
        ASSERT_TRUE(line) << "player " << k << " was not told";
        EXPECT_EQ(text_of(*line), "lost : player 3 : [carol]\n") << "player " << k;
    }
    ASSERT_TRUE(players[0]->send(text_block("carol left?")));
    for (int k : {0, 1, 3}) {
        auto line = players[k]->receive_kind('@');
        ASSERT_TRUE(line) << "player " << k << " got no chat";
        EXPECT_EQ(text_of(*line), "[alice] carol left?\n") << "player " << k;
    }

    ASSERT_TRUE(x.close_window(window.id));
    for (int k : {0, 1, 3}) {
        std::vector<block> before;
        EXPECT_TRUE(players[k]->receive_kind('Q', 5s, &before)) << "player " << k;
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(text_of(before.back()), "Game over\n") << "player " << k;
    }
    auto status = server.wait_exit(5s);
    ASSERT_TRUE(status) << "still running 5 s after the window was closed";
    EXPECT_TRUE(status->exited) << "killed by signal " << status->code;
    EXPECT_EQ(status->code, 0);
    // Carol is neither read nor written once she is lost: no complaint, or one for the send
    // that found her gone.
    const std::string out = server.output();
    EXPECT_TRUE(out == "" || out == "error : BNetEndpoint : Send\n") << out;
}

// Made larger, the log window is black to its far corner, and the lines take the new width.
TEST_F(ServerWindow, PaintsAllOfItselfAfterAResize)
{
    ASSERT_NO_FATAL_FAILURE(join("alice"));
    // A chat line much wider than the window: broken after about 380 pixels at first.
    ASSERT_TRUE(players[0]->send(text_block(std::string(30, 'w') + " " + std::string(30, 'w') +
                                            " " + std::string(30, 'w'))));
    const auto widest = [&](const screenshot& s) {
        int right = -1;
        for (int x0 = window.x; x0 < window.x + 700; x0++) {
            if (s.count({x0, window.y, x0 + 1, window.y + 500}, bright) > 0)
                right = x0;
        }
        return right;
    };
    screenshot before;
    ASSERT_TRUE(
        x.wait_screen([&](const screenshot& s) { return lowest_text(s) > 100; }, 5s, &before))
        << "the chat line is not shown";
    EXPECT_LT(widest(before), window.x + 400);

    ASSERT_TRUE(x.resize(window.id, 700, 500));
    EXPECT_TRUE(x.wait_screen(
        [&](const screenshot& s) {
            return s.at(window.x + 699, window.y + 499) == rgb{0, 0, 0} &&
                   s.count({window.x + 400, window.y + 300, window.x + 700, window.y + 500},
                           [](rgb p) {
                               return p == rgb{0, 0, 0};
                           }) == 300 * 200 &&
                   widest(s) > window.x + 400;
        },
        5s))
        << "the window is not black to its far corner, or the lines keep their old width";
}

class ServerClose : public ServerWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(ServerClose, SendsTheQuitBlockAndEndsWithStatusZero)
{
    ASSERT_NO_FATAL_FAILURE(join("alice"));
    if (GetParam()) {
        // A click into the window gives it the keyboard.
        ASSERT_TRUE(x.click(window.x + 200, window.y + 250));
        ASSERT_TRUE(x.wait_focus(window.id)) << "the click gave the window no keyboard";
        ASSERT_TRUE(x.key("ctrl+q"));
    } else {
        ASSERT_TRUE(x.close_window(window.id));
    }
    std::vector<block> before;
    EXPECT_TRUE(players[0]->receive_kind('Q', 5s, &before)) << "the player got no quit block";
    for (const block& b : before)
        EXPECT_EQ(b[0], '@') << "a block of kind " << int(b[0]) << " before the quit block";
    auto status = server.wait_exit(5s);
    ASSERT_TRUE(status) << "still running 5 s after the window was closed";
    EXPECT_TRUE(status->exited) << "killed by signal " << status->code;
    EXPECT_EQ(status->code, 0) << "standard error: " << server.log();
    EXPECT_EQ(server.output(), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, ServerClose, ::testing::Values(true, false), [](const auto& info) {
    return std::string(info.param ? "ctrl_q" : "close_box");
});

class ServerWindowAlone : public window_test {};

TEST_F(ServerWindowAlone, APortHeldElsewhereIsToldUntilTheWindowClosesThenStatusOne)
{
    ASSERT_TRUE(port_free(10s)) << "port 60001 still answers: another server is running";
    // A listener of another program; reusing the address only past the connections of the
    // tests before that wait out their time.
    const int holder = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(holder, 0);
    const int reuse = 1;
    setsockopt(holder, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_port = htons(60001);
    ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&any), sizeof any), 0) << errno;
    ASSERT_EQ(::listen(holder, 1), 0);

    child_process server;
    x.attach(server);
    std::string why;
    ASSERT_TRUE(server.start(server_path, {}, why)) << why;
    const auto window = x.wait_window(server_title);
    ASSERT_TRUE(window) << "no window \"" << server_title << "\" within 10 s";
    // The sentence, white on black from the window's corner.
    const auto bright = [](rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    screenshot s;
    EXPECT_TRUE(x.wait_screen(
        [&](const screenshot& shot) {
            return shot.count({60, 60, 440, 78}, bright) > 30;
        },
        10s, &s))
        << "no line in the log window";

    // The window waits to be read; once closed, the server ends with status 1.
    const auto early = server.wait_exit(0ms);
    ASSERT_FALSE(early) << "the server ended with status " << early->code
                        << " before its window was closed";
    ASSERT_TRUE(x.close_window(window->id));
    const auto status = server.wait_exit(5s);
    close(holder);
    ASSERT_TRUE(status) << "still running 5 s after the window was closed";
    EXPECT_TRUE(status->exited) << "killed by signal " << status->code;
    EXPECT_EQ(status->code, 1);
}

}  // namespace
