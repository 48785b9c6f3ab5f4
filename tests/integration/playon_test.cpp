// The table plays on, on the real ruk_server: the server plays a lost seat after its grace
// and gives it back to its player; another game starts when every seat has asked for it;
// every name is its own; "/fill" seats computer players in the lobby. The server runs twenty
// times faster than in play (RUK_SNOOZE_DIVISOR), with a grace of one second's passes. The
// computer's pace, counted in passes, is checked exactly by the dealer's unit tests; here it
// is only measured: a reader's clock cannot bound the server's passes.

#include "playing_table.h"
#include "seed.h"

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>

using namespace ruktest;
using std::chrono::milliseconds;

namespace {

const std::vector<std::string> names = {"north", "east", "south", "west"};
constexpr int players = 4;
constexpr int divisor = 20;
// The time in which the server counts the computer player's 100 passes at the least: each
// pass pauses 10 ms, divided.
constexpr milliseconds pace{100 * 10 / divisor};

std::string notice(const std::string& what, int k, const std::string& name)
{
    return what + " : player " + std::to_string(k + 1) + " : [" + name + "]\n";
}

int held(const block& b, int k)
{
    return b[protocol::at::tablehandcount(players, k)];
}

class PlaysOn : public ::testing::Test {
protected:
    void start(const std::vector<std::string>& args)
    {
        server.environment = {"RUK_SNOOZE_DIVISOR=" + std::to_string(divisor)};
        server.args = args;
        std::string why;
        ASSERT_TRUE(server.start(why)) << why;
    }

    // A wait here may last a minute, twice as long as in the other tables' tests.
    template <typename Condition>
    bool play_until(playing_table& table, Condition done, milliseconds limit = patience)
    {
        return ruktest::play_until(table, done, limit);
    }

    bool others_told(playing_table& table, int k, const std::string& line)
    {
        return ruktest::others_told(table, k, line, patience);
    }

    static constexpr milliseconds patience = 60s;

    // The log's result line for the last table state: the places, then the one holding cards.
    static std::string result_of(const block& last)
    {
        std::string line = "result :";
        const char* labels[] = {"1st", "2nd", "3rd", "4th"};
        for (int place = 1; place <= players; place++) {
            for (int k = 0; k < players; k++) {
                const int p = last[protocol::at::tableplace(k)];
                if (p == place || (place == players && p == 0))
                    line += std::string(place == 1 ? " " : ", ") + labels[place - 1] + " [" +
                            names[std::size_t(k)] + "]";
            }
        }
        return line + "\n";
    }

    server_process server;
};

// Watches one player's table states for the moves of seat k, and how long each took from
// the table state that gave it the turn to the next one, as the reader saw them.
struct pacewatch {
    int k;
    std::optional<playing_table::clock::time_point> since;
    block seen{};
    std::vector<double> took;  // milliseconds

    void look(const block& b)
    {
        if (same_table(b, seen))
            return;
        const auto now = playing_table::clock::now();
        if (since)
            took.push_back(std::chrono::duration<double, std::milli>(now - *since).count());
        seen = b;
        since.reset();
        if (turn_of(b) == k && !skipping(b))
            since = now;
    }
};

// A seat lost in the game is played by the server after its grace: the others hear that
// the computer plays it, its moves come at the computer player's pace, and the game ends.
TEST_F(PlaysOn, TheComputerSitsInForALostSeatAndPlaysItToTheEnd)
{
    ASSERT_NO_FATAL_FAILURE(start({"-t1"}));
    playing_table table(fresh_seed());
    ASSERT_NO_FATAL_FAILURE(table.seat(names));
    const int k = 2;
    ASSERT_TRUE(play_until(table, [&] { return table.tables >= 4 * 8 || table.over(); }));
    ASSERT_FALSE(table.over());
    table.drop(k);
    ASSERT_TRUE(others_told(table, k, notice("lost", k, "south")));
    ASSERT_TRUE(others_told(table, k, notice("computer", k, "south")))
        << "the computer did not sit in";
    EXPECT_TRUE(server.wait_log(notice("computer", k, "south")));

    pacewatch watch{k, std::nullopt, {}, {}};
    ASSERT_TRUE(play_until(
        table,
        [&] {
            watch.look(*table.last[0]);  // one player's view: the others may read a pass later
            return table.over();
        },
        240s))
        << "no end of the game";
    ASSERT_FALSE(watch.took.empty()) << "the computer never moved for south";
    std::sort(watch.took.begin(), watch.took.end());
    std::cout << watch.took.size() << " moves for south, the median after "
              << watch.took[watch.took.size() / 2] << " ms (100 passes: at least " << pace.count()
              << " ms)\n";
    ASSERT_TRUE(server.wait_log("result :"));
    EXPECT_TRUE(server.wait_log(result_of(table.table())));
}

// The owner comes back while the computer plays the seat: the computer stops at once and the
// owner plays on, to the end of the game.
TEST_F(PlaysOn, TheOwnerTakesTheSeatBackFromTheComputer)
{
    ASSERT_NO_FATAL_FAILURE(start({"-t1"}));
    playing_table table(fresh_seed());
    ASSERT_NO_FATAL_FAILURE(table.seat(names));
    const int k = 2;
    table.drop(k);
    ASSERT_TRUE(others_told(table, k, notice("computer", k, "south")));
    // The computer makes a move for south.
    const int before = held(*table.last[0], k);
    ASSERT_TRUE(play_until(table, [&] { return held(*table.last[0], k) != before; }))
        << "the computer made no move for south";

    auto c = raw_client::connect();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->send(join_block("south")));
    ASSERT_TRUE(next_text_is(*c, "you are player 3\n"));
    ASSERT_TRUE(c->receive_kind('J'));
    auto state = c->receive();
    ASSERT_TRUE(state);
    ASSERT_EQ((*state)[0], 'C') << "the table state comes at once";
    ASSERT_TRUE(others_told(table, k, notice("back", k, "south")));
    table.autoplay[k] = false;
    table.retake(k, std::move(c), *state);

    // South's turn comes, and every player has heard it; then it stays: nobody moves for it.
    const auto everyone_sees = [&](const block& b) {
        for (int j = 0; j < players; j++) {
            if (!same_table(*table.last[j], b))
                return false;
        }
        return true;
    };
    ASSERT_TRUE(play_until(table, [&] {
        const block& mine = *table.last[k];
        return table.over() || (turn_of(mine) == k && !skipping(mine) && everyone_sees(mine));
    })) << "south's turn did not come";
    ASSERT_FALSE(table.over());
    const block waiting = *table.last[k];
    EXPECT_FALSE(play_until(
        table, [&] { return !everyone_sees(waiting); }, 20 * pace))
        << "someone moved for south";

    std::mt19937 random(7);
    ASSERT_TRUE(table.move(k, legal_move(waiting, random)));
    table.autoplay[k] = true;
    ASSERT_TRUE(play_until(
        table, [&] { return table.over(); }, 240s))
        << "no end of the game";
    EXPECT_TRUE(server.wait_log(result_of(table.table())));
}

// After the game, three of four ask for another and nothing starts; the fourth asks, and a
// new deal starts with the next first player and is played to its end. "/again" during a
// game is chat.
TEST_F(PlaysOn, AnotherGameStartsWhenEverySeatHasAsked)
{
    ASSERT_NO_FATAL_FAILURE(start({}));
    playing_table table(fresh_seed());
    ASSERT_NO_FATAL_FAILURE(table.seat(names));
    ASSERT_TRUE(play_until(
        table, [&] { return table.over(); }, 240s))
        << "no end of the game";
    ASSERT_TRUE(server.wait_log(result_of(table.table())));
    table.lines = {};
    const long tables = table.tables;

    // North asks twice: told once. Then a chat line shows what came before it.
    for (int k : {0, 0, 1, 2})
        ASSERT_TRUE(table.seats[std::size_t(k)].client->send(text_block("/again")));
    ASSERT_TRUE(others_told(table, -1, notice("again", 2, "south")));
    ASSERT_TRUE(table.seats[3].client->send(text_block("hello")));
    ASSERT_TRUE(others_told(table, -1, "[west] hello\n"));
    const std::vector<std::string> asked = {notice("again", 0, "north"), notice("again", 1, "east"),
                                            notice("again", 2, "south"), "[west] hello\n"};
    for (int j = 0; j < players; j++) {
        std::vector<std::string> heard = table.lines[j];
        std::sort(heard.begin(), heard.begin() + std::min<std::ptrdiff_t>(3, heard.size()));
        EXPECT_EQ(heard, asked) << "to " << names[j];
    }
    EXPECT_EQ(table.tables, tables) << "a table state before everybody asked";

    table.lines = {};
    table.newgame();
    table.autoplay = {false, false, false, false};
    ASSERT_TRUE(table.seats[3].client->send(text_block("/again")));
    ASSERT_TRUE(play_until(
        table,
        [&] {
            for (int j = 0; j < players; j++) {
                if (same_table(*table.last[j], table.table()) && turn_of(*table.last[j]) >= 0)
                    continue;
                return false;
            }
            return true;
        },
        10s))
        << "no new deal";
    for (int j = 0; j < players; j++)
        EXPECT_EQ(table.lines[j], (std::vector<std::string>{notice("again", 3, "west"),
                                                            "Game start\n", "turn clock : 90 s\n"}))
            << "to " << names[j];
    const block& first = table.table();
    EXPECT_EQ(turn_of(first), 1) << "the player after the last game's first moves first";
    EXPECT_EQ(first[protocol::at::tablediscardcount(players)], 1);
    for (int j = 0; j < players; j++) {
        EXPECT_EQ(held(first, j), 7);
        EXPECT_EQ(first[protocol::at::tableplace(j)], 0);
    }

    ASSERT_TRUE(table.seats[0].client->send(text_block("/again")));
    ASSERT_TRUE(others_told(table, -1, "[north] /again\n")) << "not relayed during the game";
    table.autoplay = {true, true, true, true};
    std::mt19937 random(11);
    ASSERT_TRUE(table.move(1, legal_move(*table.last[1], random)));
    ASSERT_TRUE(play_until(
        table, [&] { return table.over(); }, 240s))
        << "no end of the second game";
    EXPECT_TRUE(server.wait_log(result_of(table.table())));
    for (int j = 0; j < players; j++)
        EXPECT_EQ(count_line(table.lines[j], "Game over\n"), 1u) << names[j];
}

// Names in the lobby: a 15-byte name twice, and a short one twice, each gets a number; the
// seat lost under a numbered name is taken back under it. With -t0 the computer never sits in.
TEST_F(PlaysOn, EveryNameIsItsOwnAndTakesItsSeatBack)
{
    ASSERT_NO_FATAL_FAILURE(start({"-t0"}));
    std::vector<seated> table;
    ASSERT_NO_FATAL_FAILURE(seat(table, "abcdefghijklmnopq", "abcdefghijklmno"));
    ASSERT_NO_FATAL_FAILURE(seat(table, "abcdefghijklmno", "abcdefghijk (2)"));
    ASSERT_NO_FATAL_FAILURE(seat(table, "bo", "bo"));
    ASSERT_NO_FATAL_FAILURE(seat(table, "bo", "bo (2)"));
    for (auto& s : table)
        ASSERT_TRUE(next_text_is(*s.client, "Game start\n"));
    table[1].client.reset();
    ASSERT_TRUE(server.wait_log("lost : player 2 : [abcdefghijk (2)]\n"));

    auto stranger = raw_client::connect();
    ASSERT_NE(stranger, nullptr);
    ASSERT_TRUE(stranger->send(join_block("abcdefghijklmno")));
    EXPECT_TRUE(next_text_is(*stranger, "the table is full\n")) << "a live seat's name";

    auto c = raw_client::connect();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->send(join_block("abcdefghijk (2)")));
    EXPECT_TRUE(next_text_is(*c, "you are player 2\n"));
    EXPECT_TRUE(server.wait_log("back : player 2 : [abcdefghijk (2)]\n"));
    EXPECT_EQ(server.log().find("computer :"), std::string::npos);
}

// Four computer players started without -n sit under names of their own, play a game, and
// each asks for another by itself: the second game starts.
TEST_F(PlaysOn, ComputerPlayersWithoutNamesSitApartAndAskForAnotherGame)
{
    server.environment = {"RUK_SNOOZE_DIVISOR=100"};
    std::string why;
    ASSERT_TRUE(server.start(why)) << why;
    child_process computers[players];
    const char* shown[] = {"raver", "raver (2)", "raver (3)", "raver (4)"};
    for (int k = 0; k < players; k++) {
        computers[k].environment = {"RUK_SNOOZE_DIVISOR=100"};
        ASSERT_TRUE(computers[k].start(client_ai_path, {}, why)) << why;
        ASSERT_TRUE(server.wait_log(notice("join", k, shown[k]), 10s));
    }
    ASSERT_TRUE(server.wait_log("result :", 240s)) << "no end of the game";
    for (int k = 0; k < players; k++)
        EXPECT_TRUE(server.wait_log(notice("again", k, shown[k]), 10s)) << shown[k];
    const auto second = [&] {
        const std::string log = server.log();
        return log.find("Game start\n", log.find("result :")) != std::string::npos;
    };
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!second() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(second()) << "no second game: " << server.log();
    EXPECT_TRUE(server.signal(SIGINT));
    for (auto& c : computers)
        EXPECT_TRUE(c.wait_exit(10s));
}

// "/fill" from a seated player in the lobby: computer players named "computer 1" and
// "computer 2" take the empty seats, the game starts, and they move.
TEST_F(PlaysOn, FillSeatsComputerPlayersThatMove)
{
    ASSERT_NO_FATAL_FAILURE(start({}));
    std::vector<seated> table;
    ASSERT_NO_FATAL_FAILURE(seat(table, "anna", "anna"));
    ASSERT_NO_FATAL_FAILURE(seat(table, "ben", "ben"));
    ASSERT_TRUE(table[1].client->send(text_block("/fill")));
    for (auto& s : table) {
        for (int n = 1; n <= 2; n++) {
            const std::string name = "computer " + std::to_string(n);
            EXPECT_TRUE(next_text_is(*s.client, notice("join", n + 1, name))) << s.name;
            EXPECT_TRUE(s.client->receive_kind('J')) << s.name;
        }
        EXPECT_TRUE(next_text_is(*s.client, "Game start\n")) << s.name;
    }
    // The two people play at once; both computer seats must change their hands.
    std::mt19937 random(3);
    bool moved[players] = {};
    int firstheld[players] = {};
    bool seen = false;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!(moved[2] && moved[3]) && std::chrono::steady_clock::now() < deadline) {
        for (int k = 0; k < 2; k++) {
            auto b = table[std::size_t(k)].client->receive(100ms);
            if (!b || (*b)[0] != 'C')
                continue;
            if (!seen) {
                for (int j = 0; j < players; j++)
                    firstheld[j] = held(*b, j);
                seen = true;
            }
            for (int j = 2; j < players; j++)
                moved[j] = moved[j] || held(*b, j) != firstheld[j];
            if (turn_of(*b) == k && !skipping(*b)) {
                ASSERT_TRUE(table[std::size_t(k)].client->send(move_block(legal_move(*b, random))));
            }
        }
    }
    EXPECT_TRUE(moved[2]) << "computer 1 never moved";
    EXPECT_TRUE(moved[3]) << "computer 2 never moved";
    EXPECT_TRUE(server.wait_log("join : player 4 : [computer 2]\n"));
}

}  // namespace
