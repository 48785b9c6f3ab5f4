// A table that ends, on a screen: the real clients against a scripted server on a private X
// server. When the server closes the table, the person's window keeps the last table, its
// status view says why and an alert titled "ruk" says it too; closing the alert or the window
// ends the program with status 0. The computer player's window closes with the table. When
// the stream ends without the quit block, both windows keep the table and say in the status
// view that they are trying again, without an alert, until the window is closed.

#include "table_screen.h"
#include "window_test.h"

#include "raw_server.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace ruktest;
using namespace ruktest::table;

namespace {

const std::vector<std::string> four = {"north", "east", "south", "west"};
const char* const person_title = "rukc ver.0.00";
const char* const computer_title = "raver ver.0.00";
const char* const alert_title = "ruk";

// Where the alert leaves the table in sight and the status view does not change: left of the
// status view above the alert's top edge, and left of the alert under it.
box above()
{
    return {originx, originy, statusview().left, 200};
}
const box beside{originx, 200, 200, originy + 300};

// How many of the status view's first lines, above the alert, hold any text.
int statuslines(const screenshot& s)
{
    const box status = statusview();
    int lines = 0;
    for (int line = 0; line < 5; line++) {
        const int top = status.top + 10 + 18 * line;
        const box row{status.left + 10, top, status.right - 10, top + 18};
        const int area = (row.right - row.left) * (row.bottom - row.top);
        if (s.count(row, like(statusback, 8)) < area - 20)
            lines++;
    }
    return lines;
}

// Whether the two screenshots agree on every pixel of the area.
bool same(const screenshot& a, const screenshot& b, box area)
{
    for (int y = area.top; y < area.bottom; y++) {
        for (int x = area.left; x < area.right; x++) {
            if (!(a.at(x, y) == b.at(x, y)))
                return false;
        }
    }
    return true;
}

enum class closer {
    alert_button,  // Return on the alert: its one button
    window,        // the table window's close box
};

struct EndCase {
    const char* what;
    bool computer;
    bool quits;  // the server sends its quit block; otherwise the stream just ends
    closer by;   // for a window that stays
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << c.what;
}

class TableEnd : public window_test, public ::testing::WithParamInterface<EndCase> {
protected:
    raw_server server;
    child_process client;
    std::unique_ptr<raw_client> peer;
};

TEST_P(TableEnd, IsToldOnTheScreen)
{
    const EndCase& c = GetParam();
    ASSERT_TRUE(server.listening()) << "port 60001 is taken";
    x.attach(client);
    std::string why;
    ASSERT_TRUE(client.start(c.computer ? client_ai_path : client_path, {}, why)) << why;
    peer = server.accept(10s);
    ASSERT_NE(peer, nullptr) << "the client did not connect";
    ASSERT_TRUE(peer->receive(5s)) << "no join request";
    ASSERT_TRUE(peer->send(text_block("you are player 1")));
    ASSERT_TRUE(peer->send(list_block(0, four)));
    const auto window = x.wait_window(c.computer ? computer_title : person_title);
    ASSERT_TRUE(window) << "no window; " << client.log();
    // Another player's turn, so that nothing changes on the table once it is drawn.
    const std::vector<std::uint8_t> hand{0x25, 0x17, 0x33};
    ASSERT_TRUE(peer->send(table_block(2, 0, 1, 0x13, hand)));
    screenshot before;
    ASSERT_TRUE(x.wait_screen(
        [&](const screenshot& s) { return bool(shows(s, 2, 0, 1, 0x13, hand)); }, 10s, &before));
    // The narration of the table settles within a pass or two; the last line told counts.
    ASSERT_TRUE(eventually(
        [&] {
            const screenshot now = x.shot();
            const bool settled = statuslines(now) == statuslines(before);
            before = now;
            return settled;
        },
        5s));
    const int lines = statuslines(before);

    if (c.quits) {
        ASSERT_TRUE(peer->send(quit_block()));
    } else {
        peer.reset();  // closes the stream
    }

    if (c.computer && c.quits) {
        EXPECT_TRUE(x.wait_gone(window->id)) << "the window stays after the quit block";
    } else {
        const bool alerts = !c.computer && c.quits;
        const auto alert = x.wait_window(alert_title, alerts ? 10s : 1500ms);
        if (!alerts) {
            EXPECT_FALSE(alert) << "an alert while the program tries again, or of a computer "
                                   "player's window";
        } else {
            ASSERT_TRUE(alert) << "no alert";
        }
        screenshot after;
        EXPECT_TRUE(
            x.wait_screen([&](const screenshot& s) { return statuslines(s) > lines; }, 5s, &after))
            << "the status view had " << lines << " lines; now it has " << statuslines(after);
        EXPECT_TRUE(same(before, after, above()) && same(before, after, beside))
            << "the table is no longer drawn as it was";
        EXPECT_FALSE(client.wait_exit(0ms)) << "the client ended by itself";

        if (c.by == closer::alert_button) {
            ASSERT_TRUE(x.wait_focus(alert->id)) << "the alert does not have the keyboard";
            ASSERT_TRUE(x.key("Return"));
        } else {
            ASSERT_TRUE(x.close_window(window->id));
        }
        EXPECT_TRUE(x.wait_gone(window->id)) << "the table window stays";
        if (alert) {
            EXPECT_TRUE(x.wait_gone(alert->id)) << "the alert stays";
        }
    }
    const auto status = client.wait_exit(5s);
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(status->exited) << "killed by signal " << status->code;
    EXPECT_EQ(status->code, 0) << client.log();
    EXPECT_EQ(client.output(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableEnd,
    ::testing::Values(EndCase{"person_quit_alert_button", false, true, closer::alert_button},
                      EndCase{"person_quit_window", false, true, closer::window},
                      EndCase{"person_lost_window", false, false, closer::window},
                      EndCase{"computer_quit", true, true, closer::window},
                      EndCase{"computer_lost", true, false, closer::window}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
