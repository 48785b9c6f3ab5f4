// A game night at the real server, played by raw clients: the table's rules chosen with -r, as
// the first table state, a draw and a stacked draw card show them, and the rules line after
// "Game start"; the standings and the match line after a game under -m3, the game's line in
// the record file and the totals that --standings prints from it; and four computer players
// who play a whole game under no-stack,one-draw.

#include "child_process.h"
#include "legal_move.h"
#include "playing_table.h"
#include "scratch_folder.h"
#include "seed.h"
#include "table_block.h"
#include "table_helpers.h"

#include "game/card.h"
#include "game/protocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace ruktest;

namespace {

constexpr int players = 4;
const std::vector<std::string> names = {"north", "east", "south", "west"};
const std::string faster = "RUK_SNOOZE_DIVISOR=100";

int handcount(const block& b, int k)
{
    return b[protocol::at::tablehandcount(players, k)];
}
int drawcount(const block& b)
{
    return b[protocol::at::tabledrawcount(players)];
}
int discardcount(const block& b)
{
    return b[protocol::at::tablediscardcount(players)];
}
std::uint8_t flags(const block& b)
{
    return b[protocol::at::tableflags];
}
int drawnum(const block& b)
{
    return std::int8_t(b[protocol::at::tabledrawnum]);
}
std::uint8_t top(const block& b)
{
    return b[protocol::at::tabletop(players)];
}
int place(const block& b, int k)
{
    return b[protocol::at::tableplace(k)];
}

// The head of a table state and the hand it shows, in hex, for a failure's message.
std::string shown(const block& b)
{
    std::string text;
    char byte[4];
    for (std::size_t i = 0; i < protocol::at::tablehand(players) + 12; i++) {
        std::snprintf(byte, sizeof byte, "%02x ", b[i]);
        text += byte;
    }
    return text;
}

// A server with the arguments, keeping its files in a scratch folder of the test's own.
class NightTable : public ::testing::Test {
protected:
    void start(const std::vector<std::string>& args)
    {
        ASSERT_FALSE(state.path().empty());
        server.args = args;
        server.environment = {"XDG_STATE_HOME=" + state.path(), faster};
        std::string why;
        ASSERT_TRUE(server.start(why)) << why;
    }

    scratch_folder state;
    server_process server;
};

// The next table state to each player.
std::vector<block> next_tables(std::vector<seated>& seats)
{
    std::vector<block> got;
    for (int k = 0; k < players; k++) {
        auto b = seats[size_t(k)].client->receive();
        EXPECT_TRUE(b.has_value()) << "player " << k << " got nothing";
        if (!b)
            return {};
        EXPECT_EQ((*b)[0], 'C') << "player " << k << " got \"" << text_of(*b) << "\"";
        got.push_back(*b);
    }
    return got;
}

}  // namespace

struct HandCase {
    int cards;
    const char* rules;  // as the rules line gives them
};

void PrintTo(const HandCase& c, std::ostream* out)
{
    *out << c.cards << " cards";
}

class HandSize : public NightTable, public ::testing::WithParamInterface<HandCase> {};

TEST_P(HandSize, EveryHandHoldsItInTheFirstTableStateAfterTheRulesLine)
{
    const HandCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start({"-rhand=" + std::to_string(c.cards)}));
    std::vector<seated> seats;
    std::vector<block> first;
    ASSERT_NO_FATAL_FAILURE(
        seat_four(seats, names, first, {std::string("rules : ") + c.rules + "\n"}));
    for (int k = 0; k < players; k++) {
        for (int j = 0; j < players; j++)
            EXPECT_EQ(handcount(first[size_t(k)], j), c.cards)
                << "player " << j << " seen by " << k;
        EXPECT_EQ(drawcount(first[size_t(k)]), 108 - 1 - players * c.cards);
        const std::uint8_t* hand = first[size_t(k)].data() + protocol::at::tablehand(players);
        EXPECT_EQ(std::count(hand, hand + c.cards, 0), 0) << "a card byte 0 in the hand";
        EXPECT_EQ(hand[c.cards], 0) << "no zero after the hand";
    }
    EXPECT_TRUE(server.wait_log(std::string("rules : ") + c.rules + "\n", 5s)) << server.log();
}

INSTANTIATE_TEST_SUITE_P(Cases, HandSize,
                         ::testing::Values(HandCase{5, "5 cards, stacking, draw until a card fits"},
                                           HandCase{10,
                                                    "10 cards, stacking, draw until a card fits"}),
                         [](const auto& info) { return std::to_string(info.param.cards); });

TEST_F(NightTable, OneDrawTakesOneCardAndKeepsTheTurnThenASecondDrawPasses)
{
    ASSERT_NO_FATAL_FAILURE(start({"-rone-draw"}));
    std::vector<seated> seats;
    std::vector<block> first;
    ASSERT_NO_FATAL_FAILURE(
        seat_four(seats, names, first, {"rules : 7 cards, stacking, one draw\n"}));
    const int t = turn_of(first[0]);
    ASSERT_GE(t, 0);
    ASSERT_EQ(flags(first[0]) & protocol::drawn, 0);

    ASSERT_TRUE(seats[size_t(t)].client->send(move_block(protocol::draw)));
    const std::vector<block> drew = next_tables(seats);
    ASSERT_EQ(drew.size(), size_t(players));
    for (const block& b : drew) {
        EXPECT_EQ(turn_of(b), t) << "the draw keeps the turn";
        EXPECT_EQ(handcount(b, t), 8) << "one card drawn";
        EXPECT_EQ(drawcount(b), drawcount(first[0]) - 1);
        EXPECT_NE(flags(b) & protocol::drawn, 0) << "the table says that a draw now passes";
    }

    ASSERT_TRUE(seats[size_t(t)].client->send(move_block(protocol::draw)));
    const std::vector<block> passed = next_tables(seats);
    ASSERT_EQ(passed.size(), size_t(players));
    for (const block& b : passed) {
        EXPECT_EQ(turn_of(b), (t + 1) % players) << "the second draw passes the turn";
        EXPECT_EQ(handcount(b, t), 8) << "without a card";
        EXPECT_EQ(drawcount(b), drawcount(first[0]) - 1);
        EXPECT_EQ(flags(b) & protocol::drawn, 0);
    }

    // A new program that takes a seat back hears the rules before its table.
    seats[3].client.reset();
    ASSERT_TRUE(next_text_is(*seats[0].client, "lost : player 4 : [west]\n"));
    auto back = raw_client::connect();
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->send(join_block("west")));
    ASSERT_TRUE(next_text_is(*back, "you are player 4\n"));
    auto list = back->receive();
    ASSERT_TRUE(list && (*list)[0] == 'J');
    ASSERT_TRUE(next_text_is(*back, "rules : 7 cards, stacking, one draw\n"));
    auto table = back->receive();
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ((*table)[0], 'C');
}

// Under no-stack a draw card on an open penalty of its kind changes nothing: the player then
// draws the penalty and keeps the turn, the penalty's card still on top. The players play
// random moves until one faces a penalty holding a card of its value; big hands bring that
// about within a game or two.
TEST_F(NightTable, NoStackRefusesADrawCardOnAnOpenPenalty)
{
    ASSERT_NO_FATAL_FAILURE(start({"-rno-stack,hand=10"}));
    const unsigned seed = fresh_seed();
    playing_table table(seed);
    std::mt19937 random(seed);
    table.stacking = false;
    std::optional<block> facing;  // the state in which the stacked card was sent
    int stacker = -1;
    bool checked = false;
    table.chooser = [&](int k, const block& b) -> std::optional<std::uint8_t> {
        if (k == stacker && facing) {
            EXPECT_EQ(turn_of(b), k) << "a draw keeps the turn";
            EXPECT_EQ(top(b), top(*facing)) << "the stacked card was played";
            EXPECT_EQ(discardcount(b), discardcount(*facing));
            EXPECT_EQ(handcount(b, k), handcount(*facing, k) + drawnum(*facing))
                << "the penalty was not drawn";
            EXPECT_EQ(drawnum(b), 1);
            facing.reset();
            checked = true;
        }
        if (turn_of(b) != k || skipping(b))
            return std::nullopt;
        const std::uint8_t* hand = b.data() + protocol::at::tablehand(players);
        const std::uint8_t* end = hand + handcount(b, k);
        const std::uint8_t* same =
            std::find_if(hand, end, [&](std::uint8_t c) { return card::playable(c, top(b), 2); });
        // Not while the wild draw four that opened the penalty waits for its colour.
        if (!checked && !facing && drawnum(b) > 1 && !card::uncoloured(top(b)) && same != end) {
            facing = b;
            stacker = k;
            EXPECT_TRUE(table.move(k, *same));
            return protocol::draw;
        }
        return legal_move(b, random, false);
    };
    ASSERT_NO_FATAL_FAILURE(
        table.seat(names, {"rules : 10 cards, no stacking, draw until a card fits\n"}));
    for (int game = 0; game < 20 && !checked; game++) {
        ASSERT_TRUE(play_until(
            table, [&] { return checked || table.over(); }, 120s))
            << "game " << game << ", the last table state: " << shown(table.table());
        if (checked)
            break;
        table.newgame();
        for (auto& s : table.seats)
            ASSERT_TRUE(s.client->send(text_block(protocol::againline)));
    }
    EXPECT_TRUE(checked) << "no player faced a penalty holding a card of its value in 20 games";
}

namespace {

// The standings line that the places of a game's last table state give, each total being
// that game's points: highest first.
std::string standings_after(const block& last)
{
    std::vector<std::pair<int, int>> order;  // points, seat
    for (int k = 0; k < players; k++) {
        const int p = place(last, k);
        order.push_back({p == 0 ? 0 : 4 - p, k});
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string line = "standings : ";
    for (std::size_t i = 0; i < order.size(); i++)
        line += (i == 0 ? "[" : ", [") + names[size_t(order[i].second)] + "] " +
                std::to_string(order[i].first);
    return line + "\n";
}

std::string winner_of(const block& last)
{
    for (int k = 0; k < players; k++) {
        if (place(last, k) == 1)
            return names[size_t(k)];
    }
    return "";
}

std::vector<std::string> lines_of(const std::string& path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace

// A first game decides a match of three points; the second starts the totals again. Each game
// leaves its line in the record file, and --standings adds them up by name.
TEST_F(NightTable, AfterEachGameTheStandingsAndAMatchOfThreeIsWonAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(start({"-m3"}));
    playing_table table(fresh_seed());
    ASSERT_NO_FATAL_FAILURE(
        table.seat(names, {"rules : 7 cards, stacking, draw until a card fits\n"}));
    const std::string records = state.path() + "/ruk/games.jsonl";
    std::vector<std::string> winners;
    for (int game = 1; game <= 2; game++) {
        SCOPED_TRACE("game " + std::to_string(game));
        ASSERT_TRUE(play_until(
            table, [&] { return table.over(); }, 120s));
        const block last = table.table();
        ASSERT_EQ(turn_of(last), -1);
        const std::string standings = standings_after(last);
        const std::string match = "match : [" + winner_of(last) + "] wins with 3 points\n";
        winners.push_back(winner_of(last));
        ASSERT_TRUE(play_until(
            table,
            [&] {
                for (int k = 0; k < players; k++) {
                    const auto& heard = table.lines[size_t(k)];
                    if (std::count_if(heard.begin(), heard.end(), [](const std::string& line) {
                            return line.rfind("match : ", 0) == 0;
                        }) < game)
                        return false;
                }
                return true;
            },
            10s))
            << "the match line \"" << match << "\" did not reach everybody";
        for (int k = 0; k < players; k++) {
            const auto& heard = table.lines[size_t(k)];
            const auto over = std::find(heard.rbegin(), heard.rend(), "Game over\n");
            ASSERT_NE(over, heard.rend());
            ASSERT_GE(over - heard.rbegin(), 2);
            EXPECT_EQ(*(over - 1), standings) << "player " << k;
            EXPECT_EQ(*(over - 2), match) << "player " << k;
        }
        EXPECT_TRUE(server.wait_log(standings, 5s)) << server.log();
        EXPECT_TRUE(server.wait_log(match, 5s));

        const std::vector<std::string> lines = lines_of(records);
        ASSERT_EQ(lines.size(), size_t(game)) << "the record file holds a line per game";
        const std::string& line = lines.back();
        std::string places = "\"places\":[", points = "\"points\":[";
        for (int k = 0; k < players; k++) {
            const int p = place(last, k) == 0 ? 4 : place(last, k);
            places += (k == 0 ? "" : ",") + std::to_string(p);
            points += (k == 0 ? "" : ",") + std::to_string(4 - p);
        }
        for (const std::string& part :
             {std::string("{\"time\":\"20"),
              std::string("Z\",\"rules\":\"7 cards, stacking, draw until a card fits\","),
              std::string("\"names\":[\"north\",\"east\",\"south\",\"west\"]"), places + "]",
              points + "]", std::string(",\"moves\":")})
            EXPECT_NE(line.find(part), std::string::npos) << part << " is not in " << line;

        table.newgame();
        for (auto& s : table.seats)
            ASSERT_TRUE(s.client->send(text_block(protocol::againline)));
    }

    child_process reader;
    reader.environment = {"XDG_STATE_HOME=" + state.path()};
    std::string why;
    ASSERT_TRUE(reader.start(server_path, {"--standings"}, why)) << why;
    const auto ended = reader.wait_exit(10s);
    ASSERT_TRUE(ended && ended->exited);
    EXPECT_EQ(ended->code, 0);
    // Each winner has 3 points from the game won, and nobody more than 6.
    const std::string out = reader.output();
    if (winners[0] == winners[1]) {
        EXPECT_EQ(out.rfind("[" + winners[0] + "] 6 points in 2 games\n", 0), 0u) << out;
    } else {
        EXPECT_NE(out.find("[" + winners[0] + "] "), std::string::npos) << out;
        EXPECT_NE(out.find("[" + winners[1] + "] "), std::string::npos) << out;
    }
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), players) << out;
    EXPECT_EQ(reader.log(), "");
}

// Four computer players at a hundred times their speed play a whole game by the table's
// rules: a move against them would be refused, and the game would never end.
TEST_F(NightTable, FourComputerPlayersPlayAWholeGameUnderNoStackAndOneDraw)
{
    ASSERT_NO_FATAL_FAILURE(start({"-rno-stack,one-draw"}));
    child_process bots[players];
    for (int k = 0; k < players; k++) {
        bots[k].environment = {faster};
        std::string why;
        const std::vector<std::string> args = {"-nbot" + std::to_string(k + 1),
                                               k % 2 == 0 ? "-lbest" : "-lgood"};
        ASSERT_TRUE(bots[k].start(client_ai_path, args, why)) << why;
        ASSERT_TRUE(server.wait_log("[bot" + std::to_string(k + 1) + "]\n", 10s));
    }
    ASSERT_TRUE(server.wait_log("Game start\nrules : 7 cards, no stacking, one draw\n", 10s))
        << server.log();
    ASSERT_TRUE(server.wait_log("Game over\n", 240s)) << "no end of the game after 240 s";
    EXPECT_TRUE(server.wait_log("\nresult : 1st [bot", 5s)) << server.log();
    EXPECT_TRUE(server.wait_log("\nstandings : [bot", 5s)) << server.log();
    for (int k = 0; k < players; k++)
        EXPECT_TRUE(bots[k].wait_log("rules : 7 cards, no stacking, one draw\n", 5s));
}
