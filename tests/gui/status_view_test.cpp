// The person's status view in a real window on a private X server: the person's client runs
// in this process against a scripted server, so that the test can read the view's text on
// the window's own thread while the pointer and the window's size change through X.

#include "xserver.h"

#include "raw_server.h"

#include "client/rukcapp.h"
#include "interface/TextView.h"
#include "interface/Window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <future>
#include <iostream>
#include <string>
#include <thread>

using namespace ruktest;

namespace {

// What the status view holds and where it stands, as its window's thread sees it.
struct reading {
    std::string text;
    int32 scrolled = 0;  // the offset of the top line after the wheel, or the one asked for
    BRect frame;         // the status view's, in the table view
};

// A handler in the client's window: it reads the status view when asked.
class statusreader : public BHandler {
public:
    void MessageReceived(BMessage*) override
    {
        auto* window = dynamic_cast<BWindow*>(Looper());
        auto* view =
            window != nullptr ? dynamic_cast<BTextView*>(window->FindView("ruk_stt")) : nullptr;
        reading r;
        if (view != nullptr)
            r = {view->Text(), view->ScrollOffset(), view->Frame()};
        answer.set_value(r);
    }

    std::promise<reading> answer;
};

// A table state of four players as player 1, "tester", sees it.
block table(int turn, std::uint8_t flags, int drawnum, std::uint8_t top, int discards,
            std::array<std::uint8_t, 4> counts, std::vector<std::uint8_t> hand = {})
{
    protocol::tablestate t;
    t.turn = std::int8_t(turn);
    t.flags = flags;
    t.drawnum = std::int8_t(drawnum);
    t.discardcount = std::uint8_t(discards);
    t.drawcount = std::uint8_t(108 - discards - counts[0] - counts[1] - counts[2] - counts[3]);
    std::copy(counts.begin(), counts.end(), t.handcount);
    t.top = top;
    hand.resize(counts[1], 0x35);
    std::copy(hand.begin(), hand.end(), t.hand);
    char written[protocol::blocksize];
    protocol::writetable(written, t, 4, 1);
    block b;
    std::memcpy(b.data(), written, b.size());
    return b;
}

// The private X server of this process. It outlives the test: the display thread that the
// client's window started holds its connection to it until the process exits, and stops
// first (an exit handler registered after this object was made).
xserver& privatedisplay()
{
    static xserver x;
    return x;
}

class StatusView : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (x.name().empty()) {  // one X server for every test of the process
            ASSERT_TRUE(x.start(why)) << why;
        }
        // The display is read once per process, when the first window opens.
        setenv("DISPLAY", x.name().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("RUK_HEADLESS");
        setenv("XDG_CONFIG_HOME", x.config().c_str(), 1);
        setenv("XDG_STATE_HOME", x.state().c_str(), 1);
        ASSERT_TRUE(server.listening());
        program = std::thread([this, port = server.port()] {
            rukcapp app(clientargs{.name = "tester", .port = port});
            app.Run();
            status = app.exitstatus();
            ended = true;
        });
        peer = server.accept(10s);
        ASSERT_NE(peer, nullptr) << "the client did not connect";
        ASSERT_TRUE(peer->receive(5s)) << "no join request";
        ASSERT_TRUE(peer->send(text_block("you are player 2")));
        ASSERT_TRUE(peer->send(list_block(1, {"raver1", "tester", "raver2", "raver3"})));
        auto found = x.wait_window("rukc ver.0.00");
        ASSERT_TRUE(found) << "no window within 10 s";
        window = *found;
        ASSERT_TRUE(eventually([] { return be_app != nullptr && be_app->WindowAt(0); }, 5s));
        be_app->WindowAt(0)->AddHandler(&reader);
    }

    void TearDown() override
    {
        if (HasFailure() && x.shot().save("/tmp/ruk_gui_StatusView.ppm"))
            std::cerr << "The screen at the end: /tmp/ruk_gui_StatusView.ppm\n";
        // Closing its windows ends the client in any phase; an alert may come up meanwhile.
        if (program.joinable()) {
            eventually(
                [&] {
                    BWindow::CloseAll();
                    return ended.load();
                },
                10s);
            program.join();
        }
    }

    reading read()
    {
        reader.answer = std::promise<reading>();
        std::future<reading> got = reader.answer.get_future();
        BMessenger(&reader).SendMessage(fourcc("read"));
        return got.wait_for(5s) == std::future_status::ready ? got.get() : reading{};
    }

    // Waits until the status view's text ends with the text.
    bool shows(const std::string& end)
    {
        return eventually(
            [&] {
                const std::string text = read().text;
                return text.size() >= end.size() &&
                       text.compare(text.size() - end.size(), end.size(), end) == 0;
            },
            5s);
    }

    xserver& x = privatedisplay();
    raw_server server{0};
    std::unique_ptr<raw_client> peer;
    std::thread program;
    std::atomic<bool> ended{false};
    std::atomic<int> status{-1};  // the client's exit status, once it has ended
    statusreader reader;
    xwindow window;
};

// Each table state of a short game is told, the draws of one turn in one line; then the view
// is read back by the wheel, a new line brings its end back, and after the window shrinks and
// grows it is full of lines again.
TEST_F(StatusView, TellsTheGameAndScrollsLikeALog)
{
    const std::array<std::uint8_t, 4> seven{7, 7, 7, 7};
    ASSERT_TRUE(peer->send(table(0, 0, 1, 0x27, 1, seven)));
    ASSERT_TRUE(peer->send(table(1, 0, 1, 0x25, 2, {6, 7, 7, 7})));
    ASSERT_TRUE(peer->send(table(1, 0, 1, 0x25, 2, {6, 8, 7, 7})));
    ASSERT_TRUE(peer->send(table(2, protocol::skipping, 1, 0x2B, 3, {6, 7, 7, 7})));
    ASSERT_TRUE(peer->send(table(3, 0, 1, 0x2B, 3, {6, 7, 7, 7})));
    ASSERT_TRUE(peer->send(table(3, 0, 1, 0x0D, 4, {6, 7, 7, 6})));
    ASSERT_TRUE(peer->send(table(0, 0, 1, 0x3D, 4, {6, 7, 7, 6})));
    // raver1 draws three cards in its turn: one line that counts up in place.
    ASSERT_TRUE(peer->send(table(0, 0, 1, 0x3D, 4, {7, 7, 7, 6})));
    ASSERT_TRUE(peer->send(table(0, 0, 1, 0x3D, 4, {8, 7, 7, 6})));
    ASSERT_TRUE(peer->send(table(0, 0, 1, 0x3D, 4, {9, 7, 7, 6})));
    EXPECT_TRUE(shows("you are player 2\n"
                      "first card: blue 7\n"
                      "raver1 plays blue 5\n"
                      "your turn\n"
                      "you draw yellow 5\n"
                      "you play blue Skip\n"
                      "raver2 is skipped\n"
                      "raver3 plays Wild\n"
                      "raver3 chooses yellow\n"
                      "raver1 draws 3\n"))
        << "the status view holds: " << read().text;

    // Enough lines that the first ones are out of sight.
    for (int i = 1; i <= 30; i++)
        ASSERT_TRUE(peer->send(text_block("line " + std::to_string(i))));
    ASSERT_TRUE(shows("line 30\n"));
    const int32 end = int32(read().text.size());

    const int statusx = window.x + 300;  // the status view: the right half, at the top
    const int statusy = window.y + 60;
    ASSERT_TRUE(x.wheel(statusx, statusy, -2));
    EXPECT_TRUE(eventually([&] { return read().scrolled < end; }, 5s))
        << "the wheel did not scroll the status view back";
    const reading back = read();
    EXPECT_TRUE(back.scrolled == 0 || back.text[std::size_t(back.scrolled) - 1] == '\n')
        << "the top line in sight starts at " << back.scrolled;

    ASSERT_TRUE(peer->send(text_block("line 31")));
    ASSERT_TRUE(shows("line 31\n"));
    EXPECT_TRUE(eventually([&] { return read().scrolled == int32(read().text.size()); }, 5s))
        << "a new line did not bring the end back into sight";

    // Shrunk and grown back: the view shows as many lines as fit, down to its bottom. Its text
    // ends at 0.7 of the height, 31 pixels up; lines stand 18 pixels apart from 10, and the
    // last of them is the empty one after the last line's newline.
    ASSERT_TRUE(x.resize(window.id, 400, 150));
    EXPECT_TRUE(eventually([&] { return read().frame.bottom == float(0.7 * 149 - 21); }, 5s))
        << "the status view did not follow the smaller window";
    ASSERT_TRUE(x.resize(window.id, 400, 300));
    const int fit = (int(0.7 * 299 - 31) - 10 + 1) / 18;
    const int lastline = window.y + 10 + 18 * (fit - 2);
    // Once the status view stands there again (its background), a line in white stands in it.
    const box slot{window.x + 210, lastline, window.x + 390, lastline + 18};
    const auto white = [](rgb c) { return near(c, rgb{255, 255, 255}, 24); };
    const auto background = [](rgb c) { return c == rgb{34, 34, 68}; };
    EXPECT_TRUE(x.wait_screen(
        [&](const screenshot& s) {
            return s.count(slot, background) > 1000 && s.count(slot, white) > 20;
        },
        5s))
        << "an empty area below the last line after the window grew back";
}

// The server's quit block: the window stays with the table, the status view says so, and an
// alert says it too; answering the alert ends the client with status 0.
TEST_F(StatusView, SaysTheServerHasClosedTheTableUntilTheAlertIsAnswered)
{
    const std::array<std::uint8_t, 4> seven{7, 7, 7, 7};
    ASSERT_TRUE(peer->send(table(0, 0, 1, 0x27, 1, seven)));
    ASSERT_TRUE(shows("first card: blue 7\n"));
    ASSERT_TRUE(peer->send(quit_block()));
    EXPECT_TRUE(shows("The server has closed the table.\n"))
        << "the status view holds: " << read().text;
    const auto alert = x.wait_window("ruk");
    ASSERT_TRUE(alert) << "no alert";
    EXPECT_TRUE(x.wait_window("rukc ver.0.00", 0ms)) << "the table window is gone";
    EXPECT_FALSE(ended.load()) << "the client ended before the alert was answered";
    ASSERT_TRUE(x.wait_focus(alert->id));
    ASSERT_TRUE(x.key("Return"));
    EXPECT_TRUE(eventually([&] { return ended.load(); }, 5s)) << "the client did not end";
    EXPECT_EQ(status.load(), 0);
}

// With a turn clock, the last 15 seconds of the person's own turn are counted down in one
// line whose seconds go down in place.
TEST_F(StatusView, CountsDownTheLastSecondsOfTheTurnInOneLine)
{
    ASSERT_TRUE(peer->send(text_block("Game start")));
    ASSERT_TRUE(peer->send(text_block("turn clock : 16 s")));
    ASSERT_TRUE(peer->send(table(1, 0, 1, 0x27, 1, {7, 7, 7, 7})));
    ASSERT_TRUE(shows("your turn\nyour turn: 15 s left\n"))
        << "the status view holds: " << read().text;
    ASSERT_TRUE(shows("your turn\nyour turn: 14 s left\n"))
        << "the status view holds: " << read().text;
    EXPECT_EQ(read().text.find("15 s left"), std::string::npos) << "not in place";
}

// A key that makes no move says why, as a click does: the line comes from the game
// connection's pass, after the table the person saw.
TEST_F(StatusView, AKeyThatMakesNoMoveSaysWhy)
{
    struct keycase {
        const char* keys;
        int turn;
        std::uint8_t top;
        const char* told;
    };
    const std::array<std::uint8_t, 4> counts{7, 2, 7, 7};
    ASSERT_TRUE(x.click(window.x + 10, window.y + 150));  // the green table: the keyboard
    ASSERT_TRUE(x.wait_focus(window.id));
    ASSERT_TRUE(peer->send(table(1, 0, 1, 0x13, 1, counts, {0x25, 0x0D})));
    ASSERT_TRUE(shows("your turn\n"));
    ASSERT_TRUE(x.key("Tab"));
    int discards = 10;
    for (keycase c : {keycase{"Return", 1, 0x13, "a blue 5 does not fit on red 3\n"},
                      keycase{"2", 1, 0x13, "there is no colour to choose\n"},
                      keycase{"Return", 1, 0x0D, "choose a colour first\n"},
                      keycase{"d", 2, 0x13, "not your turn\n"}}) {
        SCOPED_TRACE(c.keys);
        discards++;
        ASSERT_TRUE(peer->send(table(c.turn, 0, 1, c.top, discards, counts, {0x25, 0x0D})));
        // Taken in by the game connection, which judges the key's request.
        ASSERT_TRUE(eventually(
            [&] {
                const auto* app = dynamic_cast<const clientapp*>(be_app);
                return app != nullptr && app->table().discardcount == discards;
            },
            5s));
        ASSERT_TRUE(x.key(c.keys));
        EXPECT_TRUE(shows(c.told)) << "the status view holds: " << read().text;
    }
}

}  // namespace
