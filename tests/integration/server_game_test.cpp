// A whole game on the real ruk_server: four raw clients, driven from one thread, play random
// legal moves until the game is over, and every table state any of them gets is checked.

#include "legal_move.h"
#include "seed.h"
#include "table_block.h"
#include "table_helpers.h"

#include "game/card.h"
#include "game/protocol.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <random>
#include <set>

using namespace ruktest;

namespace {

constexpr int players = 4;
constexpr int cards_in_game = 108;

// Offsets of the table state for four players.
constexpr std::size_t turn_at = protocol::at::tableturn;
constexpr std::size_t flags_at = protocol::at::tableflags;
constexpr std::size_t drawnum_at = protocol::at::tabledrawnum;
constexpr std::size_t place_at(int k)
{
    return protocol::at::tableplace(k);
}
constexpr std::size_t drawcount_at = protocol::at::tabledrawcount(players);
constexpr std::size_t discardcount_at = protocol::at::tablediscardcount(players);
constexpr std::size_t handcount_at(int k)
{
    return protocol::at::tablehandcount(players, k);
}
constexpr std::size_t top_at = protocol::at::tabletop(players);
constexpr std::size_t hand_at = protocol::at::tablehand(players);
static_assert(drawcount_at == 8 && top_at == 14 && hand_at == 15);

// A card that can be in a hand: coloured with a value up to draw two, or a wild without colour.
bool holdable(std::uint8_t c)
{
    if (c == card::wild || c == card::wilddrawfour)
        return true;
    return card::colour(c) >= 1 && card::colour(c) <= 4 && card::value(c) <= card::drawtwo;
}

bool valid_top(std::uint8_t c)
{
    return holdable(c) || (card::colour(c) >= 1 && card::colour(c) <= 4 && card::wildkind(c));
}

// Who is next after player from, in the direction the table shows, passing over the
// players who have no cards left.
int next_turn(const block& b, int from)
{
    const int way = (b[flags_at] & protocol::reversed) ? players - 1 : 1;
    int t = from;
    for (int k = 0; k < players; k++) {
        t = (t + way) % players;
        if (b[handcount_at(t)] > 0)
            break;
    }
    return t;
}

struct player {
    seated seat;
    std::vector<block> tables;  // every table state received
    bool over = false;          // "@Game over\n" received
    bool moved = false;         // a move was sent; its result is the next table state
    std::uint8_t move = 0;
};

// What every table state must show, whoever gets it; before is the previous one, if any.
void check_table(const block& b, const block* before, int me)
{
    ASSERT_EQ(b[0], 'C');
    const int turn = turn_of(b);
    ASSERT_TRUE(turn == -1 || (turn >= 0 && turn < players)) << "turn " << turn;
    EXPECT_EQ(b[flags_at] & 0xF0, 0) << "unknown flags " << int(b[flags_at]);
    EXPECT_GE(b[drawnum_at], 1);

    int sum = b[drawcount_at] + b[discardcount_at];
    std::set<int> places;
    for (int k = 0; k < players; k++) {
        sum += b[handcount_at(k)];
        const int place = b[place_at(k)];
        EXPECT_LE(place, players - 1) << "place of " << k;
        EXPECT_EQ(place != 0, b[handcount_at(k)] == 0)
            << "player " << k << " has place " << place << " and " << int(b[handcount_at(k)])
            << " cards";
        if (place != 0) {
            EXPECT_TRUE(places.insert(place).second) << "place " << place << " given twice";
        }
    }
    if (!places.empty()) {
        EXPECT_EQ(*places.rbegin(), int(places.size())) << "places are given in order from 1";
    }
    EXPECT_EQ(sum, cards_in_game) << "cards lost or made up";
    // A player with no cards never gets the turn, but for one case: who lays the last card
    // as a wild keeps the turn just to choose its colour.
    const bool choosing = turn >= 0 && before != nullptr && card::uncoloured(b[top_at]) &&
                          turn_of(*before) == turn && (*before)[handcount_at(turn)] == 1;
    if (turn >= 0 && !choosing) {
        EXPECT_GT(b[handcount_at(turn)], 0)
            << "the turn went to player " << turn << " who has no cards";
    }
    // Once a skip is over, the turn goes on to the player after the skipped one.
    if (before != nullptr && ((*before)[flags_at] & protocol::skipping)) {
        EXPECT_EQ(b[flags_at] & protocol::skipping, 0) << "a skip is held once";
        EXPECT_EQ(turn, next_turn(b, turn_of(*before))) << "the turn after a skip";
    }

    EXPECT_TRUE(valid_top(b[top_at])) << "top card " << std::hex << int(b[top_at]);
    const int held = b[handcount_at(me)];
    ASSERT_LT(hand_at + held, block_size);
    for (int i = 0; i < held; i++)
        EXPECT_TRUE(holdable(b[hand_at + i]))
            << "card " << i << " in the own hand: " << std::hex << int(b[hand_at + i]);
    EXPECT_EQ(b[hand_at + held], 0) << "the own hand does not end after its " << held << " cards";
}

// What a player's own move must have done, seen in the table state that answers it.
void check_result(const block& before, const block& after, std::uint8_t move, int me)
{
    const int heldbefore = before[handcount_at(me)];
    const int heldafter = after[handcount_at(me)];
    const int turn = turn_of(after);
    if (move == protocol::draw) {
        const int drawnum = before[drawnum_at];
        if (before[drawcount_at] + before[discardcount_at] - 1 >= drawnum) {
            EXPECT_EQ(heldafter, heldbefore + drawnum) << "a draw takes drawnum cards";
        }
        EXPECT_EQ(turn, me) << "the drawing player moves again";
        EXPECT_EQ(after[drawnum_at], 1);
        EXPECT_EQ(after[flags_at] & (protocol::drawtwoopen | protocol::drawfouropen), 0);
        return;
    }
    if (move > protocol::colourchoice) {
        EXPECT_EQ(after[top_at], card::withcolour(before[top_at], move & 0x0F))
            << "the chosen colour";
        EXPECT_EQ(heldafter, heldbefore);
        EXPECT_EQ(turn, next_turn(after, me)) << "the turn passes after the colour choice";
        return;
    }

    const int value = card::value(move);
    EXPECT_EQ(after[top_at], move) << "the played card is on top";
    EXPECT_EQ(heldafter, heldbefore - 1);
    EXPECT_EQ(after[discardcount_at], before[discardcount_at] + 1);
    EXPECT_EQ(((after[flags_at] ^ before[flags_at]) & protocol::reversed) != 0,
              value == card::reverse)
        << "only a reverse card turns the direction";
    if (value == card::drawtwo || value == card::wilddrawfour) {
        const int penalty = value == card::drawtwo ? 2 : 4;
        EXPECT_EQ(after[drawnum_at],
                  before[drawnum_at] <= 1 ? penalty : before[drawnum_at] + penalty)
            << "the penalty adds up";
        EXPECT_NE(after[flags_at] &
                      (value == card::drawtwo ? protocol::drawtwoopen : protocol::drawfouropen),
                  0);
    }
    if (turn < 0)
        return;  // that was the last card but one in play
    if (card::uncoloured(move)) {
        EXPECT_EQ(turn, me) << "who plays a wild card chooses its colour";
    } else {
        EXPECT_EQ(turn, next_turn(after, me)) << "the turn passes on";
        EXPECT_EQ((after[flags_at] & protocol::skipping) != 0, value == card::skip)
            << "only a skip card holds the next player";
    }
}

TEST(ServerGame, FourPlayersPlayAWholeGameToGameOver)
{
    server_process server;
    std::string why;
    ASSERT_TRUE(server.start(why)) << why;

    std::mt19937 random(fresh_seed());

    std::vector<seated> seats;
    std::vector<block> first;
    ASSERT_NO_FATAL_FAILURE(seat_four(seats, {"north", "east", "south", "west"}, first));
    std::vector<player> table(players);
    for (int k = 0; k < players; k++)
        table[k].seat = std::move(seats[k]);

    // Handles one block to player me; false once the test cannot go on.
    auto handle = [&](int me, const block& b) -> bool {
        player& p = table[me];
        SCOPED_TRACE(::testing::Message()
                     << "player " << me << ", table state " << p.tables.size());
        if (b[0] == '@') {
            EXPECT_EQ(text_of(b), "Game over\n");
            EXPECT_FALSE(p.over) << "a second \"Game over\"";
            EXPECT_EQ(turn_of(p.tables.back()), -1) << "\"Game over\" while the game goes on";
            p.over = true;
            return !::testing::Test::HasFailure();
        }
        EXPECT_FALSE(p.over) << "a block after \"Game over\"";
        check_table(b, p.tables.empty() ? nullptr : &p.tables.back(), me);
        if (p.moved) {
            check_result(p.tables.back(), b, p.move, me);
            p.moved = false;
        }
        // Once given, a place stays.
        for (int k = 0; k < players && !p.tables.empty(); k++) {
            if (p.tables.back()[place_at(k)] != 0) {
                EXPECT_EQ(b[place_at(k)], p.tables.back()[place_at(k)])
                    << "the place of player " << k;
            }
        }
        p.tables.push_back(b);
        if (::testing::Test::HasFailure())
            return false;

        if (turn_of(b) == me && !(b[flags_at] & protocol::skipping)) {
            p.move = legal_move(b, random);
            p.moved = true;
            EXPECT_TRUE(p.seat.client->send(move_block(p.move)));
        }
        return !::testing::Test::HasFailure();
    };

    // The first table state already gives player 0 the turn.
    for (int k = 0; k < players; k++)
        ASSERT_TRUE(handle(k, first[k]));

    const auto deadline = std::chrono::steady_clock::now() + 240s;
    auto everyone_over = [&] {
        return std::all_of(table.begin(), table.end(), [](const player& p) { return p.over; });
    };
    while (!everyone_over()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline)
            << "no end of the game after 240 s and " << table[0].tables.size() << " table states";
        pollfd fds[players];
        for (int k = 0; k < players; k++)
            fds[k] = {table[k].seat.client->fd(), POLLIN, 0};
        const int ready = ::poll(fds, players, 5000);
        ASSERT_GT(ready, 0) << "no block for 5 s; last table state turn "
                            << turn_of(table[0].tables.back()) << " flags "
                            << int(table[0].tables.back()[flags_at]);
        for (int k = 0; k < players; k++) {
            if (fds[k].revents == 0)
                continue;
            const bool open = table[k].seat.client->fill();
            while (auto b = table[k].seat.client->take())
                ASSERT_TRUE(handle(k, *b)) << "the game stopped at the first fault";
            ASSERT_TRUE(open || table[k].over) << "player " << k << " was cut off";
        }
    }

    // Everybody saw the same game: the same table states but for the own hand.
    for (int k = 1; k < players; k++) {
        ASSERT_EQ(table[k].tables.size(), table[0].tables.size()) << "player " << k;
        for (std::size_t i = 0; i < table[0].tables.size(); i++)
            ASSERT_TRUE(std::equal(table[0].tables[i].begin(), table[0].tables[i].begin() + hand_at,
                                   table[k].tables[i].begin()))
                << "table state " << i << " differs for player " << k;
    }

    const block& last = table[0].tables.back();
    EXPECT_EQ(last[turn_at], 0xFF);
    std::multiset<int> places;
    for (int k = 0; k < players; k++)
        places.insert(last[place_at(k)]);
    EXPECT_EQ(places, (std::multiset<int>{0, 1, 2, 3}))
        << "one player left and places 1..3 given once each";
    EXPECT_TRUE(server.wait_log("Game over\n"));

    // Chat goes on after the game.
    ASSERT_TRUE(table[3].seat.client->send(text_block("good game")));
    for (int k = 0; k < players; k++)
        EXPECT_TRUE(next_text_is(*table[k].seat.client, "[west] good game\n")) << "to player " << k;
    EXPECT_EQ(server.output(), "");

    ::testing::Test::RecordProperty("table_states", int(table[0].tables.size()));
}

}  // namespace
