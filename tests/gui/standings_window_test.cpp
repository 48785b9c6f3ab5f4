// A game night's standings on the screen: the person's client against a scripted server on a
// private X server. After a game the standings line and the match line lay a pale sheet over
// the table, between the players' rows and the hand, until the next deal takes it away.

#include "table_screen.h"
#include "window_test.h"

#include "raw_server.h"

#include <gtest/gtest.h>

using namespace ruktest;
using namespace ruktest::table;

namespace {

const std::vector<std::string> four = {"north", "east", "south", "west"};
const char* const person_title = "rukc ver.0.00";
const rgb sheet{246, 242, 228};

// The inside of the standings sheet, with its match line: from the table's fractions.
box standingsheet()
{
    return inside(0.05 * W, 0.47 * H, 0.5 * W, (0.47 + 0.047 * 6.5) * H, 3);
}

int area(box b)
{
    return (b.right - b.left) * (b.bottom - b.top);
}

class StandingsWindow : public window_test {
protected:
    raw_server server;
    child_process client;
    std::unique_ptr<raw_client> peer;
};

TEST_F(StandingsWindow, LieOverTheTableAfterAGameUntilTheNextDeal)
{
    ASSERT_TRUE(server.listening()) << "port 60001 is taken";
    x.attach(client);
    std::string why;
    ASSERT_TRUE(client.start(client_path, {}, why)) << why;
    peer = server.accept(10s);
    ASSERT_NE(peer, nullptr) << "the client did not connect";
    ASSERT_TRUE(peer->receive(5s)) << "no join request";
    ASSERT_TRUE(peer->send(text_block("you are player 1")));
    ASSERT_TRUE(peer->send(list_block(0, four)));
    ASSERT_TRUE(x.wait_window(person_title)) << "no window; " << client.log();
    ASSERT_TRUE(peer->send(text_block("Game start")));
    ASSERT_TRUE(peer->send(text_block("rules : 5 cards, no stacking, one draw")));
    const std::vector<std::uint8_t> hand{0x25, 0x17, 0x33};
    ASSERT_TRUE(peer->send(table_block(2, 0, 1, 0x13, hand)));
    ASSERT_TRUE(x.wait_screen(
        [&](const screenshot& s) { return bool(shows(s, 2, 0, 1, 0x13, hand)); }, 10s));
    EXPECT_EQ(x.shot().count(standingsheet(), like(sheet, 4)), 0) << "a sheet during the game";

    ASSERT_TRUE(peer->send(table_block(-1, 0, 1, 0x13, hand)));  // the game is over
    ASSERT_TRUE(peer->send(text_block("standings : [north] 3, [east] 2, [south] 1, [west] 0")));
    ASSERT_TRUE(peer->send(text_block("match : [north] wins with 3 points")));
    screenshot over;
    const box panel = standingsheet();
    EXPECT_TRUE(x.wait_screen(
        [&](const screenshot& s) {
            const int paper = s.count(panel, like(sheet, 4));
            return paper > area(panel) / 2 && paper < area(panel) - 200;
        },
        10s, &over))
        << "no sheet with the standings on it: " << over.count(panel, like(sheet, 4)) << " of "
        << area(panel) << " pixels are the sheet's";
    // The last line, the match's, is written on the sheet too.
    const box matchline =
        inside(0.07 * W, (0.47 + 0.047 * 5) * H, 0.49 * W, (0.47 + 0.047 * 6) * H);
    EXPECT_GT(over.count(matchline, [](rgb c) { return c.r < 120 && c.g < 120 && c.b < 120; }), 20)
        << "no match line";

    ASSERT_TRUE(peer->send(table_block(1, 0, 1, 0x13, hand)));  // the next deal
    EXPECT_TRUE(x.wait_screen(
        [&](const screenshot& s) { return s.count(panel, like(sheet, 4)) == 0; }, 10s))
        << "the sheet stays after the next deal";
    ASSERT_TRUE(peer->send(quit_block()));
}

}  // namespace
