// The clients' windows on a private X server, against a scripted server on loopback: the table
// on the screen, moves by mouse, the chat field, the About box, and closing the window. The
// input comes through the X server as a person's would.

#include "client_window.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace ruktest;
using namespace ruktest::table;

namespace {

TEST_F(ClientWindow, ShowsTheTableTheStatusLinesAndTheChatField)
{
    ASSERT_NO_FATAL_FAILURE(start(client_path));
    // Deal checks the piles, the hand, the names and the marker.
    ASSERT_NO_FATAL_FAILURE(deal(0, 0, 1, 0x13, {0x25, 0x17, 0x33, 0x0D}));
    const screenshot s = x.shot();
    // "you are player 1" in white on the status view's first line, 10 pixels in, then the
    // first table told: "first card: red 3" and "your turn"; nothing more.
    const box status = statusview();
    for (int line = 0; line < 3; line++) {
        const int top = status.top + 10 + 18 * line;
        EXPECT_GT(s.count({status.left + 10, top, status.right - 10, top + 18}, like(white, 40)),
                  20)
            << "line " << line + 1;
    }
    EXPECT_EQ(
        s.count({status.left, status.top + 66, status.right, status.top + 82}, like(white, 40)), 0)
        << "a fourth line";
    // The chat field: white, and empty.
    const box field = chatfield();
    const int fieldarea = (field.right - field.left) * (field.bottom - field.top);
    EXPECT_EQ(s.count(field, like(white, 0)), fieldarea);
}

struct ClickCase {
    const char* what;
    int turn;
    std::uint8_t flags;
    int drawnum;
    std::uint8_t top;
    std::vector<std::uint8_t> hand;
    int card;  // the hand card clicked; -1 the draw pile, -2 - j colour disc j
    int move;  // the move byte sent, or -1 for none
};

void PrintTo(const ClickCase& c, std::ostream* out)
{
    *out << c.what;
}

class ClientClick : public ClientWindow, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClientClick, SendsTheMoveOnlyWhenItMayBeMade)
{
    const ClickCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(client_path));
    ASSERT_NO_FATAL_FAILURE(deal(c.turn, c.flags, c.drawnum, c.top, c.hand));
    const box target = c.card >= 0    ? handcard(c.card, int(c.hand.size()))
                       : c.card == -1 ? drawpile()
                                      : disc(-2 - c.card);
    ASSERT_NO_FATAL_FAILURE(click(middle(target)));
    if (c.move >= 0) {
        expect_move(c.move);
        return;
    }
    expect_nothing("the click");
    // The client still plays: on its next turn a click on a card that fits is sent, and the
    // click before has left nothing behind.
    ASSERT_NO_FATAL_FAILURE(deal(0, 0, 1, 0x13, {0x25, 0x25, 0x17, 0x25, 0x25}));
    ASSERT_NO_FATAL_FAILURE(click(middle(handcard(2, 5))));
    expect_move(0x17);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClientClick,
    ::testing::Values(
        ClickCase{"same_colour", 0, 0, 1, 0x13, {0x25, 0x17, 0x33}, 1, 0x17},
        ClickCase{"same_value", 0, 0, 1, 0x13, {0x25, 0x17, 0x33}, 2, 0x33},
        ClickCase{"wild_draw_four", 0, 0, 1, 0x13, {0x25, 0x0E}, 1, 0x0E},
        ClickCase{"draw_pile", 0, 0, 1, 0x13, {0x25}, -1, 0x00},
        ClickCase{"colour_disc", 0, 0, 1, 0x0D, {0x25}, -2 - 2, 0xF3},
        ClickCase{"draw_two_on_draw_two", 0, protocol::drawtwoopen, 2, 0x1C, {0x15, 0x2C}, 1, 0x2C},
        ClickCase{"card_that_does_not_fit", 0, 0, 1, 0x13, {0x25, 0x17}, 0, -1},
        ClickCase{"same_colour_while_draw_two_is_open",
                  0,
                  protocol::drawtwoopen,
                  2,
                  0x1C,
                  {0x15, 0x2C},
                  0,
                  -1},
        ClickCase{"draw_before_the_colour_is_chosen", 0, 0, 1, 0x0D, {0x25}, -1, -1},
        ClickCase{"other_players_turn", 2, 0, 1, 0x13, {0x17}, 0, -1},
        ClickCase{"held_by_a_skip", 0, protocol::skipping, 1, 0x13, {0x17}, 0, -1}),
    [](const auto& info) { return std::string(info.param.what); });

// A hand of 26 cards overlaps: every card shows its index in the part of it in sight, and a
// click on that part plays that card. All of them may be played on the red 5; no two
// neighbours are alike, so a click that hit a neighbour would send another card.
TEST_F(ClientWindow, ABigHandShowsEachCardsIndexAndAClickPlaysTheCardSeen)
{
    std::vector<std::uint8_t> hand;
    for (int value = 0; value <= 12; value++)
        hand.push_back(std::uint8_t(0x10 + value));
    for (std::uint8_t c : {0x25, 0x0D, 0x35, 0x0E, 0x45})
        hand.push_back(c);
    for (int value = 0; value < 8; value++)
        hand.push_back(std::uint8_t(0x10 + value));
    ASSERT_EQ(hand.size(), 26u);
    ASSERT_NO_FATAL_FAILURE(start(client_path));
    ASSERT_NO_FATAL_FAILURE(deal(0, 0, 1, 0x15, hand));
    const int n = int(hand.size());
    const screenshot s = x.shot();
    for (int k = 0; k < n; k++) {
        SCOPED_TRACE("card " + std::to_string(k));
        const box shown = handshown(k, n);
        // The index, within the top fifth of the card and the part of it in sight.
        const int fifth = int(0.2 * 0.14 * H);
        EXPECT_GE(s.count({shown.left, shown.top, shown.right, shown.top + fifth}, inkof(hand[k])),
                  6)
            << "no index in its colour";
        EXPECT_GT(s.count(shown, like(face, 4)), (shown.right - shown.left) * 20)
            << "no face in sight";
    }
    for (int k = 0; k < n; k++) {
        SCOPED_TRACE("card " + std::to_string(k));
        const box shown = handshown(k, n);
        ASSERT_NO_FATAL_FAILURE(click({(shown.left + shown.right) / 2, shown.bottom - 8}));
        ASSERT_NO_FATAL_FAILURE(expect_move(hand[std::size_t(k)]));
    }
}

TEST_F(ClientWindow, ChatFieldSendsTheTypedLineOnEnter)
{
    ASSERT_NO_FATAL_FAILURE(start(client_path));
    ASSERT_NO_FATAL_FAILURE(deal(2, 0, 1, 0x13, {0x25, 0x17}));
    const box field = chatfield();
    // Clear of the caret at the field's left end.
    const box text{field.left + 4, field.top, field.right, field.bottom};
    const auto dark = [](rgb p) { return p.r < 128 && p.g < 128 && p.b < 128; };

    // Typing goes nowhere until the field has been clicked.
    ASSERT_NO_FATAL_FAILURE(focus());
    ASSERT_TRUE(x.type("lost"));
    ASSERT_TRUE(x.key("Return"));
    expect_nothing("typing with the field not clicked");

    ASSERT_NO_FATAL_FAILURE(click(middle(field)));
    ASSERT_TRUE(x.type("hello table"));
    EXPECT_TRUE(x.wait_screen([&](const screenshot& s) { return s.count(text, dark) > 30; }, 5s))
        << "the typed text does not show in the field";
    ASSERT_TRUE(x.key("Return"));
    auto b = peer->receive(5s);
    ASSERT_TRUE(b) << "no chat line within 5 s";
    EXPECT_EQ(text_of(*b), "hello table\n");
    EXPECT_EQ(*b, text_block("hello table"));
    EXPECT_TRUE(x.wait_screen([&](const screenshot& s) { return s.count(text, dark) == 0; }, 5s))
        << "the field is not empty after the line was sent";
}

// Characters of several code points, typed as a person types them: xdotool sends one code
// point after another.
const std::string family =  // four people joined by three zero-width joiners
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D"
    "\xF0\x9F\x91\xA6";
const std::string flag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";  // two regional indicators
const std::string grin = "\xF0\x9F\x98\x80";                  // four bytes

TEST_F(ClientWindow, ChatFieldDeletesAFlagOrAFamilyWithOneBackspace)
{
    ASSERT_NO_FATAL_FAILURE(start(client_path));
    ASSERT_NO_FATAL_FAILURE(deal(2, 0, 1, 0x13, {0x25, 0x17}));
    ASSERT_NO_FATAL_FAILURE(click(middle(chatfield())));
    struct typedcase {
        std::string typed;
        std::string sent;
    };
    for (const typedcase& c :
         {typedcase{"hi " + family + flag, "hi " + family}, typedcase{flag + family, flag}}) {
        ASSERT_TRUE(x.type(c.typed));
        ASSERT_TRUE(x.key("BackSpace"));
        ASSERT_TRUE(x.key("Return"));
        auto b = peer->receive(5s);
        ASSERT_TRUE(b) << "no chat line within 5 s";
        EXPECT_EQ(text_of(*b), c.sent + "\n");
    }
}

TEST_F(ClientWindow, ChatFieldTakesNoMoreThan200BytesOfFourByteCharacters)
{
    ASSERT_NO_FATAL_FAILURE(start(client_path));
    ASSERT_NO_FATAL_FAILURE(deal(2, 0, 1, 0x13, {0x25, 0x17}));
    ASSERT_NO_FATAL_FAILURE(click(middle(chatfield())));
    std::string fifty;
    for (int i = 0; i < 50; i++)
        fifty += grin;
    ASSERT_TRUE(x.type(fifty + grin + "x"));
    ASSERT_TRUE(x.key("Return"));
    auto b = peer->receive(5s);
    ASSERT_TRUE(b) << "no chat line within 5 s";
    EXPECT_EQ(text_of(*b), fifty + "\n");
}

TEST_F(ClientWindow, StatusViewScrollsBackByTheWheelAndANewLineBringsTheEnd)
{
    ASSERT_NO_FATAL_FAILURE(start(client_path));
    for (int i = 1; i <= 40; i++)
        ASSERT_TRUE(peer->send(text_block("status line " + std::to_string(i))));
    // The lines come before the table state, so they are all shown once the table is.
    ASSERT_NO_FATAL_FAILURE(deal(2, 0, 1, 0x13, {0x25, 0x17}));
    // The status view's first six lines (of nine), 18 pixels apart; with shift, the six
    // that stand one line lower.
    const box status = statusview();
    const box text{status.left + 10, status.top + 10, status.right - 10, status.top + 10 + 6 * 18};
    const auto area = [&](const screenshot& s, int shift = 0) {
        std::vector<rgb> pixels;
        for (int y = text.top; y < text.bottom; y++)
            for (int x = text.left; x < text.right; x++)
                pixels.push_back(s.at(x, y + shift));
        return pixels;
    };
    const screenshot end = x.shot();
    const point over = middle(status);

    ASSERT_TRUE(x.wheel(over.x, over.y, -2));
    screenshot back;
    EXPECT_TRUE(x.wait_screen([&](const screenshot& s) { return area(s) != area(end); }, 5s, &back))
        << "the wheel did not scroll the status view";
    ASSERT_TRUE(x.wheel(over.x, over.y, 5));
    EXPECT_TRUE(x.wait_screen([&](const screenshot& s) { return area(s) == area(end); }, 5s))
        << "the wheel does not scroll back down to the end";

    ASSERT_TRUE(x.wheel(over.x, over.y, -2));
    EXPECT_TRUE(x.wait_screen([&](const screenshot& s) { return area(s) == area(back); }, 5s));
    // A new line: the end again, every line one up.
    ASSERT_TRUE(peer->send(text_block("status line 41")));
    EXPECT_TRUE(x.wait_screen([&](const screenshot& s) { return area(s) == area(end, 18); }, 5s))
        << "a new line does not bring the status view back to its end";
}

TEST_F(ClientWindow, F1ShowsTheAboutBoxUntilItsButtonOrEnter)
{
    ASSERT_NO_FATAL_FAILURE(start(client_path));
    ASSERT_NO_FATAL_FAILURE(deal(2, 0, 1, 0x13, {0x25, 0x17}));
    const rgb boxgrey{232, 232, 232};
    // Closed by a click on its button, then by Enter.
    for (bool by_button : {true, false}) {
        SCOPED_TRACE(by_button ? "closed by the button" : "closed by Enter");
        ASSERT_NO_FATAL_FAILURE(focus());
        ASSERT_TRUE(x.key("F1"));
        auto about = x.wait_window([&](const xwindow& w) { return w.id != window.id; });
        ASSERT_TRUE(about) << "no About box within 10 s";
        EXPECT_EQ(about->title, "");
        EXPECT_EQ(about->x, 200);
        EXPECT_EQ(about->y, 200);
        EXPECT_EQ(about->width, 360);
        EXPECT_TRUE(x.wait_focus(about->id)) << "the box does not take the keyboard on opening";
        // Its first line of text, 16 pixels in, dark on light grey, and its button.
        const box firstline{about->x + 16, about->y + 16, about->x + 300, about->y + 32};
        const int bottom = about->y + about->height - 16;
        const int right = about->x + about->width - 16;
        screenshot s;
        EXPECT_TRUE(x.wait_screen(
            [&](const screenshot& shot) {
                return near(shot.at(about->x + 5, about->y + 5), boxgrey, 2) &&
                       shot.count(firstline, like(black, 60)) > 30;
            },
            5s, &s))
            << "the About box shows no text";
        EXPECT_TRUE(near(s.at(right - 45, bottom - 3), {250, 250, 250}, 2)) << "no button";
        // F1 in the window again gives no second box.
        ASSERT_NO_FATAL_FAILURE(focus());
        ASSERT_TRUE(x.key("F1"));
        EXPECT_FALSE(x.wait_window(
            [&](const xwindow& w) { return w.id != window.id && w.id != about->id; }, 500ms))
            << "a second About box";

        if (by_button) {
            ASSERT_NO_FATAL_FAILURE(click({right - 45, bottom - 12}));
        } else {
            // The table window has had the keyboard back since: a click into the box
            // gives it the keyboard again.
            ASSERT_NO_FATAL_FAILURE(click({about->x + 100, about->y + 40}));
            ASSERT_TRUE(x.wait_focus(about->id)) << "the click gave the box no keyboard";
            ASSERT_TRUE(x.key("Return"));
        }
        EXPECT_TRUE(x.wait_gone(about->id)) << "the About box is still open";
        EXPECT_FALSE(client.wait_exit(0ms)) << "the client ended";
    }
    expect_nothing("the About box");
}

// A table state that makes it the person's turn while another window has the keyboard sets
// the window's urgency hint, until the turn has passed or the window has the keyboard; with
// the keyboard, none is set.
TEST_F(ClientWindow, YourTurnAsksForAttentionWhileAnotherWindowHasTheKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(start(client_path));
    ASSERT_NO_FATAL_FAILURE(deal(2, 0, 1, 0x13, {0x25, 0x17}));
    const unsigned long other = x.open_window(600, 500, 100, 100);
    ASSERT_NE(other, 0u);
    ASSERT_TRUE(x.give_keyboard(other));
    ASSERT_TRUE(x.wait_focus(other));
    EXPECT_FALSE(x.urgent(window.id)) << "before the turn";

    // Once the table is shown, the window has asked or not: the display takes the ask before
    // the picture.
    const auto urgency = [&](bool wanted) {
        return eventually([&] { return x.urgent(window.id) == wanted; }, 5s);
    };
    ASSERT_NO_FATAL_FAILURE(deal(0, 0, 1, 0x13, {0x25, 0x17}));
    EXPECT_TRUE(urgency(true)) << "no urgency hint on the person's turn";
    ASSERT_NO_FATAL_FAILURE(deal(0, 0, 1, 0x13, {0x25, 0x17, 0x33}));
    EXPECT_TRUE(x.urgent(window.id)) << "a draw in the turn stopped the asking";
    ASSERT_NO_FATAL_FAILURE(deal(1, 0, 1, 0x17, {0x25, 0x33}));
    EXPECT_TRUE(urgency(false)) << "still asking after the turn passed";
    ASSERT_NO_FATAL_FAILURE(deal(0, protocol::skipping, 1, 0x17, {0x25, 0x33}));
    EXPECT_FALSE(x.urgent(window.id)) << "asking while a skip holds the person";

    ASSERT_NO_FATAL_FAILURE(deal(0, 0, 1, 0x27, {0x25, 0x33}));
    EXPECT_TRUE(urgency(true));
    ASSERT_NO_FATAL_FAILURE(focus());
    EXPECT_TRUE(urgency(false)) << "still asking once the window has the keyboard";

    ASSERT_NO_FATAL_FAILURE(deal(2, 0, 1, 0x27, {0x25, 0x33}));
    ASSERT_NO_FATAL_FAILURE(deal(0, 0, 1, 0x24, {0x25, 0x33}));
    EXPECT_FALSE(x.urgent(window.id)) << "asking though the window has the keyboard";
}

struct CloseCase {
    const char* what;
    bool computer;
    bool by_keys;  // Ctrl+Q; otherwise the window manager's close request
};

void PrintTo(const CloseCase& c, std::ostream* out)
{
    *out << c.what;
}

class ClientClose : public ClientWindow, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClientClose, EndsTheProgramWithStatusZero)
{
    const CloseCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(c.computer ? client_ai_path : client_path));
    ASSERT_NO_FATAL_FAILURE(deal(2, 0, 1, 0x13, {0x25, 0x17}));
    if (c.by_keys) {
        ASSERT_NO_FATAL_FAILURE(focus());
        ASSERT_TRUE(x.key("ctrl+q"));
    } else {
        ASSERT_TRUE(x.close_window(window.id));
    }
    ASSERT_NO_FATAL_FAILURE(expect_ended());
    EXPECT_TRUE(peer->closed_without_answer(2s)) << "the connection stays open";
}

INSTANTIATE_TEST_SUITE_P(Cases, ClientClose,
                         ::testing::Values(CloseCase{"person_ctrl_q", false, true},
                                           CloseCase{"person_close_box", false, false},
                                           CloseCase{"computer_ctrl_q", true, true},
                                           CloseCase{"computer_close_box", true, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ClientWindow, ComputerPlayerShowsTheTableAndTakesNoInput)
{
    ASSERT_NO_FATAL_FAILURE(start(client_ai_path));
    ASSERT_NO_FATAL_FAILURE(deal(2, 0, 1, 0x13, {0x25, 0x17}));
    // No chat field: the table's green where the person's client has it.
    const screenshot s = x.shot();
    const box field = chatfield();
    const int fieldarea = (field.right - field.left) * (field.bottom - field.top);
    EXPECT_EQ(s.count(field, like(green, 0)), fieldarea);

    // Clicks on a card, the draw pile and where the field would be, and typing: nothing.
    ASSERT_NO_FATAL_FAILURE(click(middle(handcard(1, 2))));
    ASSERT_NO_FATAL_FAILURE(click(middle(drawpile())));
    ASSERT_NO_FATAL_FAILURE(click(middle(field)));
    ASSERT_TRUE(x.type("hello"));
    ASSERT_TRUE(x.key("Return"));
    expect_nothing("clicks and typing");

    // On its own turn it plays the one card that fits, by itself.
    ASSERT_NO_FATAL_FAILURE(deal(0, 0, 1, 0x13, {0x25, 0x17}));
    expect_move(0x17);
}

}  // namespace
