// A table open to strangers, on the real ruk_server: a seat taken with a seat key is taken back
// only with that key, under any name, and never held for a stranger under its name; a seat
// without a key keeps the rule of its name; a seat the server fills is nobody's; a private
// table turns away a join without its password, whether from a raw client or our programs;
// and names are kept as one (blanks at the end, a cut character, a right-to-left override).

#include "playing_table.h"
#include "seed.h"

#include <gtest/gtest.h>

#include <iostream>

using namespace ruktest;
using clock_type = playing_table::clock;
using std::chrono::duration_cast;
using std::chrono::milliseconds;

namespace {

seat_key key(std::uint8_t k)
{
    seat_key made{};
    made.fill(k);
    return made;
}

// The answer to a join that takes no seat: one text line, then the connection is closed.
::testing::AssertionResult turned_away(raw_client& c, const std::string& line)
{
    auto b = c.receive(5s);
    if (!b)
        return ::testing::AssertionFailure() << "no answer";
    if ((*b)[0] != '@' || text_of(*b) != line)
        return ::testing::AssertionFailure()
               << "answered with kind '" << char((*b)[0]) << "' \"" << text_of(*b) << "\"";
    if (!c.closed_without_answer(5s))
        return ::testing::AssertionFailure() << "a second block, or the connection stays open";
    return ::testing::AssertionSuccess();
}

// A new connection sends the request; its first blocks are returned up to a table state.
std::unique_ptr<raw_client> comes_back(const block& request, std::string& said,
                                       std::optional<block>& table)
{
    auto c = raw_client::connect();
    if (c == nullptr || !c->send(request))
        return nullptr;
    if (auto first = c->receive(5s); first && (*first)[0] == '@')
        said = text_of(*first);
    std::vector<block> skipped;
    table = c->receive_kind('C', 5s, &skipped);
    return c;
}

class OpenTable : public ::testing::Test {
protected:
    void start(const std::vector<std::string>& args = {})
    {
        server.args = args;
        std::string why;
        ASSERT_TRUE(server.start(why)) << why;
    }

    server_process server;
};

TEST_F(OpenTable, AKeyedSeatIsItsKeysUnderAnyNameAndNeverAStrangers)
{
    ASSERT_NO_FATAL_FAILURE(start());
    playing_table table(fresh_seed());
    // North, east and south join with keys; west as a client that knows of none.
    ASSERT_NO_FATAL_FAILURE(table.seat(
        {"north", "east", "south", "west"}, {},
        {join_block("north", key(1)), join_block("east", key(2)), join_block("south", key(3))}));
    ASSERT_TRUE(play_until(table, [&] { return table.tables >= 8 || table.over(); }));

    // South is lost: a stranger under its name, without a key or with another, is turned
    // away at once; its lines never reach the others.
    table.drop(2);
    ASSERT_TRUE(others_told(table, 2, "lost : player 3 : [south]\n"));
    for (const block& stranger :
         {join_block("south"), join_block("south", key(9)), join_block("south ", std::nullopt)}) {
        auto c = raw_client::connect();
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->send(stranger));
        EXPECT_TRUE(turned_away(*c, "the table is full\n"));
    }

    // Its owner, under another name, takes it back with its cards.
    std::string said;
    std::optional<block> state;
    auto owner = comes_back(join_block("raver", key(3)), said, state);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(said, "you are player 3\n");
    ASSERT_TRUE(state) << "no table state for the owner";
    table.retake(2, std::move(owner), *state);
    ASSERT_TRUE(others_told(table, 2, "back : player 3 : [south]\n"));

    // While the seat is live, a stranger under its name is answered at once, never held.
    {
        auto c = raw_client::connect();
        ASSERT_NE(c, nullptr);
        const auto asked = clock_type::now();
        ASSERT_TRUE(c->send(join_block("south")));
        std::optional<block> answer;
        while (!answer && clock_type::now() < asked + 5s) {
            table.read(10ms);
            c->fill();
            answer = c->take();
        }
        ASSERT_TRUE(answer);
        EXPECT_EQ(text_of(*answer), "the table is full\n");
        std::cout << "a stranger under a live keyed seat's name answered in "
                  << duration_cast<milliseconds>(clock_type::now() - asked).count() << " ms\n";
    }

    // The owner's new program replaces its half-dead old connection at once.
    auto renewed = comes_back(join_block("south", key(3)), said, state);
    ASSERT_NE(renewed, nullptr);
    EXPECT_EQ(said, "you are player 3\n");
    ASSERT_TRUE(state);
    EXPECT_TRUE(table.seats[2].client->closed_without_answer(5s) || !table.seats[2].client->fill())
        << "the old connection stays open";
    table.retake(2, std::move(renewed), *state);

    // West joined without a key: its name takes it back, as before.
    table.drop(3);
    ASSERT_TRUE(others_told(table, 3, "lost : player 4 : [west]\n"));
    auto west = comes_back(join_block("west"), said, state);
    ASSERT_NE(west, nullptr);
    EXPECT_EQ(said, "you are player 4\n");
    ASSERT_TRUE(state);
    table.retake(3, std::move(west), *state);
    ASSERT_TRUE(play_until(
        table, [&] { return table.over(); }, 120s));
}

TEST_F(OpenTable, ASeatTheServerFilledIsNobodys)
{
    ASSERT_NO_FATAL_FAILURE(start());
    std::vector<seated> seats;
    ASSERT_NO_FATAL_FAILURE(seat(seats, "ann", "ann"));
    ASSERT_TRUE(seats[0].client->send(text_block("/fill")));
    ASSERT_TRUE(server.wait_log("join : player 4 : [computer 3]\n"));
    ASSERT_TRUE(server.wait_log("Game start\n"));
    for (const block& stranger : {join_block("computer 1"), join_block("computer 2", key(5))}) {
        auto c = raw_client::connect();
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->send(stranger));
        EXPECT_TRUE(turned_away(*c, "the table is full\n"));
    }
    EXPECT_EQ(server.log().find("back : "), std::string::npos) << server.log();
}

TEST_F(OpenTable, NamesAreKeptAsOne)
{
    ASSERT_NO_FATAL_FAILURE(start());
    std::vector<seated> seats;
    ASSERT_NO_FATAL_FAILURE(seat(seats, "bob ", "bob"));
    ASSERT_NO_FATAL_FAILURE(seat(seats, "bob", "bob (2)"));
    ASSERT_NO_FATAL_FAILURE(seat(seats, "evil\u202Egnp.exe", "evil?gnp.exe"));
    // Sixteen bytes, no zero: the 15th would cut "é".
    block full = join_block("");
    const std::string sixteen = "abcdefghijklmn\xc3\xa9";
    std::copy(sixteen.begin(), sixteen.end(), full.begin() + 1);
    ASSERT_NO_FATAL_FAILURE(seat(seats, full, "abcdefghijklmn"));
}

TEST_F(OpenTable, APrivateTableTakesOnlyJoinsWithItsPassword)
{
    ASSERT_NO_FATAL_FAILURE(start({"-Popen sesame"}));
    for (const block& outsider : {join_block("eve"), join_block("eve", key(7), "open"),
                                  join_block("eve", std::nullopt, "Open sesame")}) {
        auto c = raw_client::connect();
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->send(outsider));
        EXPECT_TRUE(turned_away(*c, "this table needs its password\n"));
    }
    std::vector<seated> seats;
    ASSERT_NO_FATAL_FAILURE(seat(seats, join_block("ann", std::nullopt, "open sesame"), "ann"));

    // Our programs: with the password one sits down; without it, one is told and ends.
    child_process with, without;
    std::string why;
    ASSERT_TRUE(with.start(client_ai_path, {"-nbot", "-P", "open sesame"}, why)) << why;
    ASSERT_TRUE(without.start(client_ai_path, {"-nlurker"}, why)) << why;
    EXPECT_TRUE(with.wait_log("you are player 2\n")) << with.log();
    EXPECT_TRUE(without.wait_log("this table needs its password\n")) << without.log();
    const auto status = without.wait_exit(5s);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 1);
}

}  // namespace
