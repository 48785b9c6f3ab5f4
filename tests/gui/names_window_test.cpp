// A player named in CJK, whose name is cut before the character that 15 bytes would split,
// joins the real server from the person's client, and three computer players fill the table;
// the server and the first two clients show their windows, each on a screen of its own. The
// server's log window and both clients' player lists show the name's ideographs as glyphs,
// not as boxes, and every program goes on and ends in order.

#include "xserver.h"

#include "interface/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace ruktest;

namespace {

const std::string ideograph = "\xE4\xB8\x80";  // U+4E00: one flat stroke, a few pixels high
// 17 bytes: cut to 14, "ab" and four strokes; the fifth would not fit whole.
const std::string name = "ab" + ideograph + ideograph + ideograph + ideograph + ideograph;

float widthof(const std::string& text, float size)
{
    BFont font(*be_plain_font);
    font.SetSize(size);
    return font.StringWidth(text.c_str());
}

// Where the four strokes stand when the text before them starts at x on the baseline y, at
// the size: a band from an em above the baseline to a few pixels below it, inside the
// strokes' columns.
box strokesat(double x, double y, const std::string& before, float size)
{
    const double left = x + widthof(before, size);
    const double right = left + widthof(ideograph + ideograph + ideograph + ideograph, size);
    return {int(left) + 2, int(y - size), int(right) - 2, int(y + 4)};
}

// The strokes drawn: ink on a few rows of the band, where a box for a missing glyph would
// fill most of its rows.
::testing::AssertionResult strokes(const screenshot& s, box band,
                                   const std::function<bool(rgb)>& ink)
{
    int rows = 0;
    int pixels = 0;
    for (int y = band.top; y < band.bottom; y++) {
        const int found = s.count({band.left, y, band.right, y + 1}, ink);
        rows += found > 0;
        pixels += found;
    }
    if (rows >= 1 && rows <= 4 && pixels >= 20)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << pixels << " pixels of ink on " << rows << " rows of " << band.bottom - band.top;
}

struct screen {
    xserver x;
    child_process program;
};

bool start(screen& on, const char* path, const std::vector<std::string>& args,
           const std::string& title)
{
    std::string why;
    if (!on.x.start(why)) {
        ADD_FAILURE() << why;
        return false;
    }
    on.x.attach(on.program);
    if (!on.program.start(path, args, why)) {
        ADD_FAILURE() << why;
        return false;
    }
    if (!on.x.wait_window(title)) {
        ADD_FAILURE() << "no window \"" << title << "\" within 10 s";
        return false;
    }
    return true;
}

TEST(NamesInOtherScripts, ACjkNameCutInsideACharacterShowsInEveryWindow)
{
    ASSERT_TRUE(port_free(10s)) << "port 60001 still answers: another server is running";
    screen server, person, computer;
    ASSERT_TRUE(start(server, server_path, {}, "rukwindow ver.0.00"));
    ASSERT_TRUE(start(person, client_path, {"-n" + name}, "rukc ver.0.00"));
    ASSERT_TRUE(start(computer, client_ai_path, {"-nbot"}, "raver ver.0.00"));
    // The clients draw their table once the game starts, with four players.
    child_process others[2];
    for (child_process& other : others) {
        std::string why;
        ASSERT_TRUE(other.start(client_ai_path, {"-nbot"}, why)) << why;
    }

    // The server's log, white on black from (60, 60), 18 pixels a line: where players join (a
    // line, or two or three as it wraps), "Waiting for 4 players", then "join : player 1 :
    // [ab" and the strokes on its line.
    const auto bright = [](rgb p) { return p.r > 40 || p.g > 40 || p.b > 40; };
    std::vector<box> logged;
    for (int line = 2; line <= 4; line++)
        logged.push_back(strokesat(60, 60 + 18 * line + 13.9, "join : player 1 : [ab", 15));
    const auto shown = [&](const screenshot& shot) {
        return std::any_of(logged.begin(), logged.end(),
                           [&](const box& at) { return bool(strokes(shot, at, bright)); });
    };
    screenshot s;
    EXPECT_TRUE(server.x.wait_screen(shown, 10s, &s))
        << "on the third line: " << strokes(s, logged[0], bright).message();

    // Each client's list: the name in the first row, at (0.32 W, 0.1 H) in the plain font at
    // H / 20, in a window at (100, 100) with W 399 and H 299.
    const auto ink = [](rgb p) { return !near(p, {0, 204, 0}, 4); };
    const box listed = strokesat(100 + 0.32 * 399, 100 + 0.1 * 299, "ab", 14);
    for (screen* client : {&person, &computer}) {
        EXPECT_TRUE(client->x.wait_screen(
            [&](const screenshot& shot) { return bool(strokes(shot, listed, ink)); }, 10s, &s))
            << (client == &person ? "the person's client: " : "the computer player: ")
            << strokes(s, listed, ink).message();
    }

    // Closing the log window ends the server, which ends the clients: the person's once it has
    // been told in an alert.
    const auto window = server.x.wait_window("rukwindow ver.0.00");
    ASSERT_TRUE(window);
    ASSERT_TRUE(server.x.close_window(window->id));
    EXPECT_TRUE(close_table_alert(person.x)) << "no alert that the server has closed the table";
    for (child_process* program :
         {&server.program, &person.program, &computer.program, &others[0], &others[1]}) {
        const auto status = program->wait_exit(5s);
        ASSERT_TRUE(status) << "still running 5 s after the server's window was closed";
        EXPECT_TRUE(status->exited) << "killed by signal " << status->code;
        EXPECT_EQ(status->code, 0) << program->log();
    }
}

}  // namespace
