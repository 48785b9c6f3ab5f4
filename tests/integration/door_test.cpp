// The real ruk_server's door and relay under attack on loopback: silent strangers that keep
// the list of waiting connections full, a flood of connections during a game, a player who
// closes and joins again in one go, two players flooding chat at two slow readers, and
// control bytes in a name and in chat. Whatever outsiders and flooders do, a join is
// answered and every table state reaches every player who reads.

#include "connection_flood.h"
#include "playing_table.h"
#include "seed.h"
#include "silent_strangers.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

using namespace ruktest;
using std::chrono::duration_cast;
using std::chrono::milliseconds;
using clock_type = playing_table::clock;

namespace {

const std::vector<std::string> names = {"north", "east", "south", "west"};

// A server held up by a flood would keep a table state back for as long as the flood lasts
// (seconds); a hundred times the usual answer of two or three passes tells the two apart
// on a busy machine too.
constexpr milliseconds usual_answer = 2s;

std::size_t count_text(const std::string& log, const std::string& text)
{
    std::size_t n = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        n++;
    return n;
}

class Door : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(server.start(why)) << why;
    }

    server_process server;
};

TEST_F(Door, SilentStrangersKeepNeitherANewcomerNorAReturningPlayerOut)
{
    silent_strangers strangers(50ms);  // 64 silent connections, renewed at 20 a second
    const auto filling = clock_type::now();
    while (!strangers.filled() && clock_type::now() < filling + 10s)
        std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(strangers.filled());

    // In the lobby: every newcomer gets its number and the game starts.
    playing_table table(fresh_seed());
    const auto seating = clock_type::now();
    ASSERT_NO_FATAL_FAILURE(table.seat(names));
    std::cout << "four seated through the held door in "
              << duration_cast<milliseconds>(clock_type::now() - seating).count() << " ms\n";

    // In the game: south drops and comes back under its name.
    ASSERT_TRUE(play_until(table, [&] { return table.tables >= 20 || table.over(); }));
    table.drop(2);
    ASSERT_TRUE(play_until(
        table, [&] { return count_line(table.lines[0], "lost : player 3 : [south]\n") == 1; }));
    auto back = raw_client::connect();
    ASSERT_NE(back, nullptr);
    const auto asked = clock_type::now();
    ASSERT_TRUE(back->send(join_block("south")));
    ASSERT_TRUE(next_text_is(*back, "you are player 3\n"));
    auto state = back->receive_kind('C');
    ASSERT_TRUE(state) << "south's seat was not given back";
    std::cout << "south got its table back through the held door after "
              << duration_cast<milliseconds>(clock_type::now() - asked).count() << " ms; "
              << strangers.opened.load() << " strangers so far\n";
    table.retake(2, std::move(back), *state);
    const long before = table.tables;
    EXPECT_TRUE(play_until(table, [&] { return table.tables >= before + 20 || table.over(); }));
}

TEST_F(Door, AConnectionFloodDuringAGameHoldsUpNoTableState)
{
    playing_table table(fresh_seed());
    ASSERT_NO_FATAL_FAILURE(table.seat(names));

    connection_flood flood;
    // The longest time between two table states, but for the second a skip holds the table.
    clock_type::duration gap{};
    auto last = clock_type::now();
    long seen = table.tables;
    bool held = table.skipping();
    const auto end = clock_type::now() + 5s;
    const bool played = play_until(table, [&] {
        if (table.tables != seen) {
            seen = table.tables;
            if (!held)
                gap = std::max(gap, clock_type::now() - last);
            last = clock_type::now();
            held = table.skipping();
        }
        return clock_type::now() > end || table.over();
    });
    flood.end();
    ASSERT_TRUE(played);

    EXPECT_GT(flood.connects.load(), 1000) << "the flood never got going";
    EXPECT_LT(duration_cast<milliseconds>(gap), usual_answer) << "between table states";
    for (int k = 0; k < 4; k++) {
        if (auto waited = table.unanswered(k)) {
            EXPECT_LT(duration_cast<milliseconds>(*waited), usual_answer) << names[k];
        }
    }
    std::cout << flood.connects.load() << " connections in the flood; " << table.answers.size()
              << " moves answered; longest gap between table states "
              << duration_cast<milliseconds>(gap).count() << " ms; server peak RSS "
              << server.peak_rss_kb() << " kB\n";
}

TEST_F(Door, APlayerWhoClosesAndJoinsAgainInOneGoTakesItsSeat)
{
    playing_table table(fresh_seed());
    ASSERT_NO_FATAL_FAILURE(table.seat(names));
    for (int round = 0; round < 5; round++) {
        const int k = round % 4;
        SCOPED_TRACE(names[k]);
        table.drop(k);
        auto back = raw_client::connect();
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(back->send(join_block(names[k])));
        ASSERT_TRUE(next_text_is(*back, "you are player " + std::to_string(k + 1) + "\n"));
        auto state = back->receive_kind('C');
        ASSERT_TRUE(state);
        table.retake(k, std::move(back), *state);
        const long before = table.tables;
        ASSERT_TRUE(play_until(table, [&] { return table.tables > before + 4 || table.over(); }));
    }
}

// A reader that takes one block a pass, as our clients do, through a small receive buffer.
struct slow_reader {
    explicit slow_reader(raw_client& c) : client(c)
    {
        const int small = 4096;
        ::setsockopt(c.fd(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    }
    // At most one whole block, read without waiting.
    std::optional<block> read()
    {
        if (auto b = client.take())  // what came with the first table state
            return b;
        const ssize_t got =
            ::recv(client.fd(), partial.data() + have, block_size - have, MSG_DONTWAIT);
        if (got > 0)
            have += std::size_t(got);
        if (have < block_size)
            return std::nullopt;
        have = 0;
        return partial;
    }

    raw_client& client;
    block partial{};
    std::size_t have = 0;
};

TEST_F(Door, TwoChatFloodersLeaveTheSlowReadersEveryTableStateInOrder)
{
    // How long the two flood; a measurement may ask for longer.
    const char* asked = std::getenv("RUK_FLOOD_SECONDS");
    const auto flood_for = std::chrono::seconds(asked != nullptr ? std::atoi(asked) : 15);

    std::vector<seated> seats;
    std::vector<block> first;
    ASSERT_NO_FATAL_FAILURE(seat_four(seats, names, first));
    // North and east flood, one line a pass each, as fast as a client of ours can send; both
    // read everything at once. South and west read one block a pass.
    const int flooders = 2;
    std::vector<std::vector<block>> states(4);  // the table states each player received
    std::array<std::optional<block>, 4> last;
    std::array<long, 4> chat{};
    std::array<bool, 4> over{};
    std::vector<slow_reader> readers;
    for (int k = flooders; k < 4; k++)
        readers.emplace_back(*seats[std::size_t(k)].client);
    std::mt19937 random(fresh_seed());
    long said = 0;

    auto take = [&](int k, const block& b) {
        if (b[0] == '@') {
            chat[std::size_t(k)] += text_of(b).rfind("[", 0) == 0;
            over[std::size_t(k)] = over[std::size_t(k)] || text_of(b) == "Game over\n";
            return;
        }
        if (b[0] != 'C')
            return;
        states[std::size_t(k)].push_back(b);
        last[std::size_t(k)] = b;
        const bool myturn = std::int8_t(b[protocol::at::tableturn]) == k &&
                            !(b[protocol::at::tableflags] & protocol::skipping);
        if (myturn) {
            EXPECT_TRUE(seats[std::size_t(k)].client->send(move_block(legal_move(b, random))));
        }
    };
    for (int k = 0; k < 4; k++)
        take(k, first[std::size_t(k)]);

    const auto start = clock_type::now();
    const long rss_start = server.peak_rss_kb();
    const auto deadline = start + flood_for + 180s;
    while (!(over[0] && over[1] && over[2] && over[3])) {
        ASSERT_LT(clock_type::now(), deadline) << "the game did not reach its end";
        std::this_thread::sleep_for(10ms);
        const bool flooding = clock_type::now() < start + flood_for;
        for (int k = 0; k < 4; k++) {
            if (k < flooders) {
                if (flooding) {
                    EXPECT_TRUE(seats[std::size_t(k)].client->send(
                        text_block("flood " + std::to_string(said++))));
                }
                seats[std::size_t(k)].client->fill();
                while (auto b = seats[std::size_t(k)].client->take())
                    take(k, *b);
            } else if (auto b = readers[std::size_t(k - flooders)].read()) {
                take(k, *b);
            }
        }
    }

    // Every player saw the same table states in the same order: the shared part of each.
    const std::size_t shared = protocol::at::tablehand(4);
    for (int k = 1; k < 4; k++) {
        ASSERT_EQ(states[std::size_t(k)].size(), states[0].size()) << names[k];
        for (std::size_t i = 0; i < states[0].size(); i++)
            ASSERT_TRUE(std::equal(states[0][i].begin(), states[0][i].begin() + shared,
                                   states[std::size_t(k)][i].begin()))
                << names[k] << "'s table state " << i;
    }
    const std::string log = server.log();
    for (int k = flooders; k < 4; k++)
        EXPECT_LE(count_text(log, "chat dropped : player " + std::to_string(k + 1)), 1u)
            << "logged once per recipient";
    std::cout << "flood of " << flood_for.count() << " s: " << said << " lines sent; "
              << states[0].size() << " table states to each player; chat lines received: ";
    for (int k = 0; k < 4; k++)
        std::cout << names[k] << " " << chat[std::size_t(k)] << (k < 3 ? ", " : "");
    std::cout << "; server peak RSS " << rss_start << " kB at the start, " << server.peak_rss_kb()
              << " kB at the end\n";
}

// North drops its seat and takes it back with its key as fast as it can, for as long as the
// flood lasts, while east, south and west read one block a pass: the "lost" and "back" lines
// are merged or dropped for them, never a table state, and the game goes on to its end.
TEST_F(Door, ASeatDroppedAndRetakenInALoopLeavesTheSlowReadersEveryTableState)
{
    const char* asked = std::getenv("RUK_FLOOD_SECONDS");
    const auto flood_for = std::chrono::seconds(asked != nullptr ? std::atoi(asked) : 10);
    const seat_key norths = {7, 7, 7};
    std::vector<seated> seats;
    std::vector<block> first;
    ASSERT_NO_FATAL_FAILURE(seat_four(seats, names, first, {}, {join_block("north", norths)}));
    std::vector<std::vector<block>> states(4);
    std::array<long, 4> notices{};
    std::array<bool, 4> over{};
    std::vector<slow_reader> readers;
    for (int k = 1; k < 4; k++)
        readers.emplace_back(*seats[std::size_t(k)].client);
    std::mt19937 random(fresh_seed());

    auto take = [&](int k, const block& b) {
        if (b[0] == '@') {
            const std::string text = text_of(b);
            notices[std::size_t(k)] +=
                text.rfind("lost : ", 0) == 0 || text.rfind("back : ", 0) == 0;
            over[std::size_t(k)] = over[std::size_t(k)] || text == "Game over\n";
            return;
        }
        if (b[0] != 'C')
            return;
        states[std::size_t(k)].push_back(b);
        const bool myturn = std::int8_t(b[protocol::at::tableturn]) == k &&
                            !(b[protocol::at::tableflags] & protocol::skipping);
        if (myturn) {
            EXPECT_TRUE(seats[std::size_t(k)].client->send(move_block(legal_move(b, random))));
        }
    };
    for (int k = 0; k < 4; k++)
        take(k, first[std::size_t(k)]);

    const auto start = clock_type::now();
    const auto deadline = start + flood_for + 180s;
    long retaken = 0;
    while (!(over[1] && over[2] && over[3])) {
        ASSERT_LT(clock_type::now(), deadline) << "the game did not reach its end";
        if (clock_type::now() < start + flood_for && !over[0]) {
            // Gone and back in one go: the table state it is given may be its turn.
            seats[0].client = raw_client::connect();
            ASSERT_NE(seats[0].client, nullptr);
            ASSERT_TRUE(seats[0].client->send(join_block("north", norths)));
            std::vector<block> before;
            auto state = seats[0].client->receive_kind('C', 5s, &before);
            ASSERT_TRUE(state) << "north was not given its seat back";
            for (const block& b : before)
                take(0, b);
            take(0, *state);
            retaken++;
        } else {
            std::this_thread::sleep_for(10ms);
            seats[0].client->fill();
            while (auto b = seats[0].client->take())
                take(0, *b);
        }
        for (int k = 1; k < 4; k++) {
            if (auto b = readers[std::size_t(k - 1)].read())
                take(k, *b);
        }
    }

    const std::size_t shared = protocol::at::tablehand(4);
    for (int k = 2; k < 4; k++) {
        ASSERT_EQ(states[std::size_t(k)].size(), states[1].size()) << names[k];
        for (std::size_t i = 0; i < states[1].size(); i++)
            ASSERT_TRUE(std::equal(states[1][i].begin(), states[1][i].begin() + shared,
                                   states[std::size_t(k)][i].begin()))
                << names[k] << "'s table state " << i;
    }
    const double seconds = double(flood_for.count());
    EXPECT_GT(retaken, long(seconds * 10)) << "the flood was too slow to mean anything";
    for (int k = 1; k < 4; k++)
        EXPECT_LE(notices[std::size_t(k)], long(4 + 2 * 4 * (seconds + 5)))
            << names[k] << ": a few notices a second at most";
    std::cout << "north retook its seat " << retaken << " times in " << flood_for.count() << " s; "
              << states[1].size() << " table states to each slow reader; lost/back "
              << "lines they got: " << notices[1] << ", " << notices[2] << ", " << notices[3]
              << "\n";
}

// Strangers keep joins coming under the name of a live seat without a key, each of which the
// door holds for a moment; the owner of a keyed seat who drops and comes back is answered
// every time.
TEST_F(Door, HeldStrangersLeaveRoomForAReturningOwner)
{
    const seat_key norths = {8, 8};
    playing_table table(fresh_seed());
    ASSERT_NO_FATAL_FAILURE(table.seat(names, {}, {join_block("north", norths)}));
    // Up to 100 strangers waiting at once, 2 new ones a step: fewer than the server takes
    // in a pass, so that the kernel's queue never makes a connection wait a second.
    std::vector<std::unique_ptr<raw_client>> strangers;
    long came = 0;
    auto hammer = [&] {
        std::erase_if(strangers, [](const auto& c) { return !c->fill() || c->take(); });
        for (int k = 0; k < 2 && strangers.size() < 100; k++) {
            auto c = raw_client::connect(0ms);
            if (c == nullptr || !c->send(join_block("west")))
                break;
            strangers.push_back(std::move(c));
            came++;
        }
    };
    long slowest = 0;
    for (int round = 0; round < 10; round++) {
        for (int pass = 0; pass < 20; pass++) {
            hammer();
            table.read(10ms);
        }
        table.drop(0);
        ASSERT_TRUE(play_until(table, [&] {
            hammer();
            return count_line(table.lines[1], "lost : player 1 : [north]\n") > std::size_t(round);
        }));
        auto back = raw_client::connect();
        ASSERT_NE(back, nullptr);
        const auto asked = clock_type::now();
        ASSERT_TRUE(back->send(join_block("north", norths)));
        std::optional<block> answer;
        bool open = true;
        while (open && !answer && clock_type::now() < asked + 5s) {
            hammer();
            table.read(5ms);
            open = back->fill();
            answer = back->take();
        }
        ASSERT_TRUE(answer) << "round " << round << ": the owner was "
                            << (open ? "not answered" : "closed unanswered");
        slowest =
            std::max<long>(slowest, duration_cast<milliseconds>(clock_type::now() - asked).count());
        EXPECT_EQ(text_of(*answer), "you are player 1\n");
        auto state = back->receive_kind('C');
        ASSERT_TRUE(state);
        table.retake(0, std::move(back), *state);
    }
    std::cout << "the owner came back 10 times among " << came
              << " strangers' joins; slowest answer " << slowest << " ms\n";
}

TEST_F(Door, ControlBytesInANameAndInChatReachTheOthersAsAMark)
{
    std::vector<seated> seats;
    // "x\nyour turn": 11 bytes that would show a line of their own.
    ASSERT_NO_FATAL_FAILURE(seat(seats, "x\nyour turn", "x?your turn"));
    ASSERT_NO_FATAL_FAILURE(seat(seats, "名前\x1b[2J", "名前?(2J"));
    struct row {
        std::string sent;
        std::string shown;
    };
    const row rows[] = {
        {"hi\nyour turn", "hi?your turn\n"},
        {"tab\there\r", "tab?here?\n"},
        {"del\x7f and bell\x07", "del? and bell?\n"},
        {"ünïcödé 文字 stays", "ünïcödé 文字 stays\n"},
    };
    for (const row& r : rows) {
        ASSERT_TRUE(seats[0].client->send(text_block(r.sent)));  // text_block adds the '\n'
        for (auto& s : seats)
            EXPECT_TRUE(next_text_is(*s.client, "[x?your turn] " + r.shown)) << s.name;
    }
    EXPECT_TRUE(server.wait_log("1:x?your turn : hi?your turn\n"));
}

}  // namespace
