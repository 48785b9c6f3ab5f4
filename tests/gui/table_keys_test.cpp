// The person's table by keyboard, on a private X server against a scripted server: Tab and
// Shift+Tab between the chat field and the hand, the selected card's frame, the keys that
// play, draw, choose a colour and sort, the chat field that sends no blank line, and the
// keyboard given back to the table when the About box closes. The keys come through the X
// server as a person's would.

#include "client_window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>

using namespace ruktest;
using namespace ruktest::table;

namespace {

// Whether the selection's frame stands above card k of a hand of n: the two rows over what
// is in sight of it, black across.
bool framed(const screenshot& s, int k, int n)
{
    const box shown = handshown(k, n);
    const box above{shown.left, shown.top - 2, shown.right, shown.top};
    return s.count(above, like(black, 8)) == 2 * (shown.right - shown.left);
}

// Which card of the hand of n carries the frame; -1 for none, -2 for more than one.
int framedcard(const screenshot& s, int n)
{
    int found = -1;
    for (int k = 0; k < n; k++) {
        if (framed(s, k, n))
            found = found == -1 ? k : -2;
    }
    return found;
}

class TableKeys : public ClientWindow {
protected:
    // Waits until the frame stands on card k of the hand of n, and on no other.
    void expect_frame(int k, int n)
    {
        screenshot last;
        EXPECT_TRUE(
            x.wait_screen([&](const screenshot& s) { return framedcard(s, n) == k; }, 5s, &last))
            << "the frame is on " << framedcard(last, n) << ", not on card " << k;
    }

    void keys(const std::string& sequence)
    {
        std::istringstream each(sequence);
        std::string one;
        while (each >> one)
            ASSERT_TRUE(x.key(one)) << "xdotool key " << one;
    }
};

TEST_F(TableKeys, TabGivesTheHandTheKeyboardAndTheFrameFollowsTheArrows)
{
    ASSERT_NO_FATAL_FAILURE(start(client_path));
    const std::vector<std::uint8_t> hand{0x25, 0x17, 0x33, 0x0D};
    ASSERT_NO_FATAL_FAILURE(deal(2, 0, 1, 0x13, hand));
    ASSERT_NO_FATAL_FAILURE(focus());
    EXPECT_EQ(framedcard(x.shot(), 4), -1) << "a frame before the hand has the keyboard";

    ASSERT_TRUE(x.key("Tab"));
    expect_frame(0, 4);
    struct step {
        const char* keys;
        int framed;
    };
    for (step s : {step{"Right", 1}, step{"Right Right Right Right", 3}, step{"Left", 2},
                   step{"Home", 0}, step{"Left", 0}, step{"End", 3}}) {
        SCOPED_TRACE(s.keys);
        ASSERT_NO_FATAL_FAILURE(keys(s.keys));
        expect_frame(s.framed, 4);
    }

    // Esc, Tab and Shift+Tab take the keyboard to the chat field and back; the hand takes it
    // with its leftmost card selected.
    for (const char* away : {"Escape", "Tab", "shift+Tab"}) {
        SCOPED_TRACE(away);
        ASSERT_TRUE(x.key("End"));
        expect_frame(3, 4);
        ASSERT_TRUE(x.key(away));
        expect_frame(-1, 4);
        ASSERT_TRUE(x.type("hi"));
        ASSERT_TRUE(x.key("Return"));
        auto b = peer->receive(5s);
        ASSERT_TRUE(b) << "the chat field did not get the keyboard";
        EXPECT_EQ(text_of(*b), "hi\n");
        ASSERT_TRUE(x.key(std::string(away) == "shift+Tab" ? "shift+Tab" : "Tab"));
        expect_frame(0, 4);
    }
    expect_nothing("moving the selection");
}

struct KeyCase {
    const char* what;
    std::uint8_t top;
    const char* keys;  // after Tab has given the hand the keyboard
    int move;          // the move byte sent
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.what;
}

class TableKey : public TableKeys, public ::testing::WithParamInterface<KeyCase> {};

// The hand holds a red 5, a red 9, a blue 3, a Wild and a red 2; every card fits on a red 3.
TEST_P(TableKey, MakesTheMoveOfTheSelection)
{
    const KeyCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(client_path));
    ASSERT_NO_FATAL_FAILURE(deal(0, 0, 1, c.top, {0x15, 0x19, 0x23, 0x0D, 0x12}));
    ASSERT_NO_FATAL_FAILURE(focus());
    ASSERT_TRUE(x.key("Tab"));
    expect_frame(0, 5);
    ASSERT_NO_FATAL_FAILURE(keys(c.keys));
    expect_move(c.move);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableKey,
    ::testing::Values(KeyCase{"return_plays_the_leftmost", 0x13, "Return", 0x15},
                      KeyCase{"space_plays", 0x13, "Right Right space", 0x23},
                      KeyCase{"end_and_left", 0x13, "End Left Return", 0x0D},
                      KeyCase{"d_draws", 0x13, "d", 0x00},
                      KeyCase{"capital_d_draws", 0x13, "shift+d", 0x00},
                      KeyCase{"down_draws", 0x13, "Down", 0x00},
                      KeyCase{"one_chooses_red", 0x0D, "1", 0xF1},
                      KeyCase{"four_chooses_green", 0x0E, "4", 0xF4},
                      // sorted: red 2, red 5, red 9, blue 3, Wild
                      // the card selected stays selected
                      KeyCase{"sorted_keeps_the_selected_card", 0x13, "s Return", 0x15},
                      KeyCase{"sorted_first", 0x13, "s Home Return", 0x12},
                      KeyCase{"sorted_fourth", 0x13, "s End Left Return", 0x23},
                      KeyCase{"sorted_and_back", 0x13, "s S Right Return", 0x19}),
    [](const auto& info) { return std::string(info.param.what); });

// After a play the selection stays where it was, on the card that took the played one's
// place, or on the last card when the last was played.
TEST_F(TableKeys, TheSelectionStaysInPlaceAfterAPlay)
{
    ASSERT_NO_FATAL_FAILURE(start(client_path));
    ASSERT_NO_FATAL_FAILURE(deal(0, 0, 1, 0x13, {0x15, 0x19, 0x23, 0x12}));
    ASSERT_NO_FATAL_FAILURE(focus());
    ASSERT_TRUE(x.key("Tab"));
    ASSERT_NO_FATAL_FAILURE(keys("Right Return"));
    expect_move(0x19);
    ASSERT_NO_FATAL_FAILURE(deal(0, 0, 1, 0x19, {0x15, 0x23, 0x12}));
    expect_frame(1, 3);
    ASSERT_NO_FATAL_FAILURE(keys("End Return"));
    expect_move(0x12);
    ASSERT_NO_FATAL_FAILURE(deal(0, 0, 1, 0x12, {0x15, 0x23}));
    expect_frame(1, 2);
}

// The order S chooses is kept for the next run, in the settings folder.
TEST_F(TableKeys, TheSortedOrderIsKeptForTheNextRun)
{
    ASSERT_NO_FATAL_FAILURE(start(client_path));
    // Two red cards: sorted or not, the table shows what deal() looks for.
    ASSERT_NO_FATAL_FAILURE(deal(0, 0, 1, 0x13, {0x15, 0x12}));
    ASSERT_NO_FATAL_FAILURE(focus());
    ASSERT_NO_FATAL_FAILURE(keys("Tab s ctrl+q"));
    ASSERT_NO_FATAL_FAILURE(expect_ended());
    std::ifstream kept(x.config() + "/ruk/table");
    std::stringstream text;
    text << kept.rdbuf();
    EXPECT_NE(text.str().find("sorted=yes\n"), std::string::npos) << text.str();

    peer.reset();
    ASSERT_NO_FATAL_FAILURE(start(client_path));
    ASSERT_NO_FATAL_FAILURE(deal(0, 0, 1, 0x13, {0x15, 0x12}));
    ASSERT_NO_FATAL_FAILURE(focus());
    ASSERT_NO_FATAL_FAILURE(keys("Tab Return"));
    expect_move(0x12);
}

// Where the mark of hand card k of n stands: a shape 0.25 of the card's width across, two
// pixels in from its top left corner; its middle.
point markof(int k, int n)
{
    const double side = 0.25 * 0.08 * W;
    return at(handleft(k, n) + 2 + side / 2, 0.8 * H + 2 + side / 2);
}

// The marks asked for on the command line show on the discs and on the cards; M turns them
// off and on again, and the last choice is kept for the next run.
TEST_F(TableKeys, MarksFromTheCommandLineOrTheMKeyAreKept)
{
    const std::vector<std::uint8_t> hand{0x15, 0x27, 0x3B, 0x4C};
    const rgb discmarks[4] = {white, white, black, black};
    const auto marked = [&](const screenshot& s, bool on) {
        for (int j = 0; j < 4; j++) {
            const point disccentre = middle(disc(j));
            const point cardmark = markof(j, 4);
            if (!near(s.at(disccentre.x, disccentre.y), on ? discmarks[j] : discs[j], 4) ||
                !near(s.at(cardmark.x, cardmark.y), on ? symbols[j] : face, 4))
                return false;
        }
        return true;
    };
    const auto run = [&](std::vector<std::string> args, bool shown, bool pressm) {
        marks = shown;
        ASSERT_NO_FATAL_FAILURE(start(client_path, args));
        ASSERT_NO_FATAL_FAILURE(deal(0, 0, 1, 0x0D, hand));
        EXPECT_TRUE(x.wait_screen([&](const screenshot& s) { return marked(s, shown); }, 5s))
            << (shown ? "no marks" : "marks");
        if (pressm) {
            ASSERT_NO_FATAL_FAILURE(focus());
            ASSERT_NO_FATAL_FAILURE(keys("Tab m"));
            EXPECT_TRUE(x.wait_screen([&](const screenshot& s) { return marked(s, !shown); }, 5s))
                << "M did not turn the marks " << (shown ? "off" : "on");
        } else {
            ASSERT_NO_FATAL_FAILURE(focus());
        }
        ASSERT_TRUE(x.key("ctrl+q"));
        ASSERT_NO_FATAL_FAILURE(expect_ended());
        peer.reset();
    };
    ASSERT_NO_FATAL_FAILURE(run({"--marks"}, true, true));
    ASSERT_NO_FATAL_FAILURE(run({}, false, true));
    ASSERT_NO_FATAL_FAILURE(run({}, true, false));
}

TEST_F(TableKeys, EnterOnAnEmptyOrBlankChatFieldSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(start(client_path));
    ASSERT_NO_FATAL_FAILURE(deal(2, 0, 1, 0x13, {0x25, 0x17}));
    ASSERT_NO_FATAL_FAILURE(click(middle(chatfield())));
    ASSERT_TRUE(x.key("Return"));
    expect_nothing("Enter on the empty field");
    const std::string blanks = "  \xC2\xA0 ";  // a no-break space among spaces
    ASSERT_TRUE(x.type(blanks));
    ASSERT_TRUE(x.key("Return"));
    expect_nothing("Enter on blanks");
    ASSERT_TRUE(x.type("x"));
    ASSERT_TRUE(x.key("Return"));
    auto b = peer->receive(5s);
    ASSERT_TRUE(b) << "no chat line within 5 s";
    EXPECT_EQ(text_of(*b), blanks + "x\n");
}

// There is no window manager on the private X server to give the keyboard back.
TEST_F(TableKeys, TheTableHasTheKeyboardAgainWhenTheAboutBoxCloses)
{
    ASSERT_NO_FATAL_FAILURE(start(client_path));
    ASSERT_NO_FATAL_FAILURE(deal(0, 0, 1, 0x13, {0x15, 0x19}));
    for (const char* closing : {"Return", "Escape"}) {
        SCOPED_TRACE(closing);
        ASSERT_NO_FATAL_FAILURE(focus());
        ASSERT_TRUE(x.key("F1"));
        auto about = x.wait_window([&](const xwindow& w) { return w.id != window.id; });
        ASSERT_TRUE(about) << "no About box";
        ASSERT_TRUE(x.wait_focus(about->id));
        ASSERT_TRUE(x.key(closing));
        ASSERT_TRUE(x.wait_gone(about->id));
        EXPECT_TRUE(x.wait_focus(window.id)) << "the table window has not the keyboard back";
    }
    // Keys work at once, without a click: the hand plays, and Ctrl+Q closes.
    ASSERT_NO_FATAL_FAILURE(keys("Tab Return"));
    expect_move(0x15);
    ASSERT_TRUE(x.key("ctrl+q"));
    ASSERT_NO_FATAL_FAILURE(expect_ended());
}

}  // namespace
