#pragma once
// Seating players on the real server and checking what each of them is told, shared by the
// lobby and the game tests.

#include "child_process.h"
#include "raw_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ruktest {

struct seated {
    std::unique_ptr<raw_client> client;
    std::string name;  // as the server shows it
};

// The next block must be the text line text ("@" text, then a zero).
inline ::testing::AssertionResult next_text_is(raw_client& c, const std::string& text)
{
    auto b = c.receive();
    if (!b)
        return ::testing::AssertionFailure()
               << "no block within the time-out, waiting for \"" << text << "\"";
    if ((*b)[0] != '@')
        return ::testing::AssertionFailure()
               << "got a block of kind '" << char((*b)[0]) << "' instead of \"" << text << "\"";
    if (text_of(*b) != text)
        return ::testing::AssertionFailure()
               << "got \"" << text_of(*b) << "\" instead of \"" << text << "\"";
    return ::testing::AssertionSuccess();
}

// A player list as player me must see it: 'J', me, the count, each name zero-terminated in
// its 16 bytes, and a zero after the last one. Read at the layout's literal offsets, not
// through the programs' codec, so that the server's bytes are checked on their own.
inline ::testing::AssertionResult list_is(const block& b, int me, const std::vector<seated>& table)
{
    const std::size_t n = table.size();
    if (b[0] != 'J' || b[1] != me || b[2] != n)
        return ::testing::AssertionFailure()
               << "list header " << char(b[0]) << "," << int(b[1]) << "," << int(b[2])
               << " instead of J," << me << "," << n;
    for (std::size_t k = 0; k < n; k++) {
        const std::uint8_t* field = b.data() + 3 + 16 * k;
        const std::uint8_t* end = std::find(field, field + 16, 0);
        if (end == field + 16)
            return ::testing::AssertionFailure()
                   << "name " << k << " has no zero within its 16 bytes";
        if (std::string(field, end) != table[k].name)
            return ::testing::AssertionFailure()
                   << "name " << k << " is \"" << std::string(field, end) << "\" instead of \""
                   << table[k].name << "\"";
    }
    if (b[3 + 16 * n] != 0)
        return ::testing::AssertionFailure() << "no zero after the last name";
    return ::testing::AssertionSuccess();
}

// Joins one more player sending the name sent, whom the server should call shown, and checks
// what everybody is told: the newcomer its number, the earlier players the join line, then
// everybody the new list. The lists received go to lists (by player number) if given.
// The join request may be given whole (with a seat key or a password).
inline void seat(std::vector<seated>& table, const block& request, const std::string& shown,
                 std::vector<block>* lists = nullptr)
{
    const int number = int(table.size());
    auto c = raw_client::connect();
    ASSERT_NE(c, nullptr) << "cannot connect to port " << game_port;
    ASSERT_TRUE(c->send(request));
    table.push_back({std::move(c), shown});

    const std::string announced = "player " + std::to_string(number + 1);
    ASSERT_TRUE(next_text_is(*table.back().client, "you are " + announced + "\n"))
        << "newcomer " << shown;
    for (int k = 0; k < number; k++)
        ASSERT_TRUE(next_text_is(*table[k].client, "join : " + announced + " : [" + shown + "]\n"))
            << "earlier player " << k;

    if (lists != nullptr)
        lists->clear();
    for (int k = 0; k <= number; k++) {
        auto b = table[k].client->receive();
        ASSERT_TRUE(b.has_value()) << "player " << k << " got no list";
        EXPECT_TRUE(list_is(*b, k, table)) << "player " << k;
        if (lists != nullptr)
            lists->push_back(*b);
    }
}

inline void seat(std::vector<seated>& table, const std::string& sent, const std::string& shown,
                 std::vector<block>* lists = nullptr)
{
    seat(table, join_block(sent), shown, lists);
}

// Seats four players under the given names and reads up to everyone's first table state,
// checking that "@Game start\n" and then the lines of start (a game night's rules line) come
// just before it, or before the turn clock's line. The table states go to first. The join
// requests may be given whole (requests[k] for names[k]).
inline void seat_four(std::vector<seated>& table, const std::vector<std::string>& names,
                      std::vector<block>& first, const std::vector<std::string>& start = {},
                      const std::vector<block>& requests = {})
{
    for (std::size_t k = 0; k < names.size(); k++)
        ASSERT_NO_FATAL_FAILURE(
            seat(table, k < requests.size() ? requests[k] : join_block(names[k]), names[k]));
    first.clear();
    for (std::size_t k = 0; k < table.size(); k++) {
        ASSERT_TRUE(next_text_is(*table[k].client, "Game start\n")) << "player " << k;
        for (const std::string& line : start)
            ASSERT_TRUE(next_text_is(*table[k].client, line)) << "player " << k;
        auto b = table[k].client->receive();
        // The turn clock's line, when the server has one: the tests of the clock check it.
        if (b.has_value() && (*b)[0] == '@' && text_of(*b).starts_with("turn clock : "))
            b = table[k].client->receive();
        ASSERT_TRUE(b.has_value()) << "player " << k << " got no table state";
        ASSERT_EQ((*b)[0], 'C') << "player " << k;
        first.push_back(*b);
    }
}

}  // namespace ruktest
