// Windows that remember where they were: the person's table, the server's log window and the
// join window open at the size and place they had when they last closed, kept in
// $XDG_STATE_HOME/ruk/windows, unless that place fits on no screen; a file that cannot be
// read or written costs a line on standard error and nothing else.

#include "client_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace ruktest;
using namespace ruktest::table;

namespace {

// The windows' places as the programs on the private X server keep them.
std::string placesfile(const xserver& x)
{
    return x.state() + "/ruk/windows";
}

std::string places(const xserver& x)
{
    std::ifstream file(placesfile(x));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Gives the window a new size and place, as a person would, and waits until the X server
// shows it there.
::testing::AssertionResult place(xserver& x, unsigned long id, int left, int top, int width,
                                 int height)
{
    if (!x.resize(id, width, height) || !x.move(id, left, top))
        return ::testing::AssertionFailure() << "xdotool failed";
    if (!x.wait_window([&](const xwindow& w) {
            return w.id == id && w.x == left && w.y == top && w.width == width &&
                   w.height == height;
        }))
        return ::testing::AssertionFailure() << "the window did not go to " << left << ", " << top;
    return ::testing::AssertionSuccess();
}

class WindowPlaces : public ClientWindow {
protected:
    void writeplaces(const std::string& text)
    {
        std::filesystem::create_directories(x.state() + "/ruk");
        std::ofstream(placesfile(x)) << text;
    }

    // A click on the table's green gives it the keyboard; Ctrl+Q closes it.
    void closewithkeys()
    {
        ASSERT_TRUE(x.click(window.x + 10, window.y + window.height / 2));
        ASSERT_TRUE(x.wait_focus(window.id));
        ASSERT_TRUE(x.key("ctrl+q"));
    }
};

TEST_F(WindowPlaces, TheTableOpensWhereAndAsLargeAsItClosed)
{
    ASSERT_NO_FATAL_FAILURE(start(client_path));
    ASSERT_NO_FATAL_FAILURE(deal(2, 0, 1, 0x13, {0x25, 0x17}));
    ASSERT_TRUE(place(x, window.id, 300, 200, 640, 480));
    ASSERT_NO_FATAL_FAILURE(closewithkeys());
    ASSERT_NO_FATAL_FAILURE(expect_ended());
    EXPECT_EQ(places(x), "table 300 200 640 480\n");

    peer.reset();
    ASSERT_NO_FATAL_FAILURE(start(client_path, {}, false));
    EXPECT_EQ(window.x, 300);
    EXPECT_EQ(window.y, 200);
    EXPECT_EQ(window.width, 640);
    EXPECT_EQ(window.height, 480);
    // Laid out for that size from the start: the status view fills the right half, down to
    // 0.7 of the height, less 21 pixels.
    const box status{300 + 320 + 5, 200 + 5, 300 + 639 - 5, 200 + int(0.7 * 479) - 21 - 5};
    EXPECT_TRUE(x.wait_screen(
        [&](const screenshot& s) {
            return s.count(status, like(statusback, 0)) >
                   (status.right - status.left) * (status.bottom - status.top) * 3 / 4;
        },
        5s))
        << "the status view does not fill the right half of the larger window";
}

// Kept places that do not fit on the screen (1024 by 768) are not used; one that fits, of
// another window, stays in the file.
TEST_F(WindowPlaces, APlaceThatFitsNoScreenIsNotUsed)
{
    for (const char* kept : {"table 900 100 400 300", "table 100 100 2000 300",
                             "table -50 100 400 300", "table 100 100 0 300"}) {
        SCOPED_TRACE(kept);
        writeplaces(std::string("log 10 20 400 300\n") + kept + "\n");
        ASSERT_NO_FATAL_FAILURE(start(client_path));
        ASSERT_NO_FATAL_FAILURE(closewithkeys());
        ASSERT_NO_FATAL_FAILURE(expect_ended());
        EXPECT_EQ(places(x), "log 10 20 400 300\ntable 100 100 400 300\n");
        peer.reset();
    }
}

// A file that cannot be read or written: one line on standard error each time, and the
// window at its first place; the program plays and ends as ever.
TEST_F(WindowPlaces, AFileThatCannotBeUsedCostsALineAndNothingElse)
{
    std::filesystem::create_directories(placesfile(x));  // a folder where the file should be
    ASSERT_NO_FATAL_FAILURE(start(client_path));
    ASSERT_NO_FATAL_FAILURE(deal(0, 0, 1, 0x13, {0x25, 0x17}));
    ASSERT_NO_FATAL_FAILURE(click(middle(handcard(1, 2))));
    expect_move(0x17);
    ASSERT_NO_FATAL_FAILURE(closewithkeys());
    ASSERT_NO_FATAL_FAILURE(expect_ended());
    const std::string said = client.log();
    const std::size_t read = said.find("Cannot read " + placesfile(x));
    const std::size_t written = said.find("Cannot write " + placesfile(x));
    EXPECT_NE(read, std::string::npos) << said;
    EXPECT_NE(written, std::string::npos) << said;
    // One line each, and no other about the file (a sanitizer's build may add its own report).
    std::istringstream lines(said);
    int naming = 0;
    for (std::string line; std::getline(lines, line);)
        naming += line.find(placesfile(x)) != std::string::npos;
    EXPECT_EQ(naming, 2) << said;
}

// Without the scripted server of the tests above: the real server takes the game port.
class OtherWindowPlaces : public window_test {};

TEST_F(OtherWindowPlaces, TheServersLogWindowOpensWhereItClosed)
{
    for (int run = 0; run < 2; run++) {
        ASSERT_TRUE(port_free(10s)) << "port 60001 still answers: another server is running";
        child_process logging;
        x.attach(logging);
        std::string why;
        ASSERT_TRUE(logging.start(server_path, {}, why)) << why;
        auto log = x.wait_window("rukwindow ver.0.00");
        ASSERT_TRUE(log) << "no log window; " << logging.log();
        // A player in the lobby: a server closed before anybody came ends by a division by
        // zero (dealer::deal), which is not this test's matter.
        auto player = raw_client::connect();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(player->send(join_block("anna")));
        ASSERT_TRUE(player->receive_kind('J'));
        if (run == 0) {
            EXPECT_EQ(log->x, 50);
            ASSERT_TRUE(place(x, log->id, 500, 300, 500, 400));
        } else {
            EXPECT_EQ(log->x, 500);
            EXPECT_EQ(log->y, 300);
            EXPECT_EQ(log->width, 500);
            EXPECT_EQ(log->height, 400);
        }
        ASSERT_TRUE(x.close_window(log->id));
        auto status = logging.wait_exit(10s);
        ASSERT_TRUE(status) << "the server still runs; " << logging.log();
        EXPECT_TRUE(status->exited && status->code == 0)
            << (status->exited ? "status " : "signal ") << status->code << "; " << logging.log();
    }
    EXPECT_EQ(places(x), "log 500 300 500 400\n");
}

TEST_F(OtherWindowPlaces, TheJoinWindowOpensWhereItClosed)
{
    for (int run = 0; run < 2; run++) {
        child_process joining;
        x.attach(joining);
        std::string why;
        ASSERT_TRUE(joining.start(client_path, {"-j"}, why)) << why;
        auto join = x.wait_window("Join a table");
        ASSERT_TRUE(join) << "no join window; " << joining.log();
        if (run == 0) {
            EXPECT_EQ(join->x, 100);
            ASSERT_TRUE(place(x, join->id, 420, 260, join->width, join->height));
        } else {
            EXPECT_EQ(join->x, 420);
            EXPECT_EQ(join->y, 260);
        }
        ASSERT_TRUE(x.close_window(join->id));
        auto status = joining.wait_exit(10s);
        ASSERT_TRUE(status && status->exited) << joining.log();
    }
    EXPECT_EQ(places(x).rfind("join 420 260 ", 0), 0u) << places(x);
}

}  // namespace
