#pragma once
// Four raw players at the real server, driven from one thread: each plays a random legal
// move as soon as a table state gives it the turn, unless the test moves for that seat
// itself. It keeps each player's last table state and text lines, and times every answer
// of the server to a move, from the move's send to the next table state.

#include "legal_move.h"
#include "table_block.h"
#include "table_helpers.h"

#include "game/protocol.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <random>

namespace ruktest {

class playing_table {
public:
    static constexpr int players = 4;
    using clock = std::chrono::steady_clock;

    explicit playing_table(unsigned seed) : random(seed) {}

    // Seats the four players and takes in their first table states; start: the lines
    // expected after "Game start" (see seat_four()); their join requests may be given whole.
    void seat(const std::vector<std::string>& names, const std::vector<std::string>& start = {},
              const std::vector<block>& requests = {})
    {
        std::vector<block> first;
        ASSERT_NO_FATAL_FAILURE(seat_four(seats, names, first, start, requests));
        for (int k = 0; k < players; k++)
            take(k, first[k]);
    }

    // Waits up to limit for blocks to the players who read, and handles all that came.
    void read(std::chrono::milliseconds limit = 100ms)
    {
        pollfd fds[players];
        for (int k = 0; k < players; k++)
            fds[k] = {reading[k] ? seats[k].client->fd() : -1, POLLIN, 0};
        if (::poll(fds, players, int(limit.count())) <= 0)
            return;
        for (int k = 0; k < players; k++) {
            if (fds[k].revents == 0)
                continue;
            seats[k].client->fill();
            while (auto b = seats[k].client->take())
                take(k, *b);
        }
    }

    // Sends the move for seat k, timed like the table's own moves.
    bool move(int k, std::uint8_t m)
    {
        sent[k] = clock::now();
        return seats[k].client->send(move_block(m));
    }

    // Seat k's connection closes, as when its program ends; the table reads it no more.
    void drop(int k)
    {
        seats[k].client.reset();
        reading[k] = false;
        sent[k].reset();
    }

    // A new connection has taken seat k back; first is the table state it was given.
    void retake(int k, std::unique_ptr<raw_client> client, const block& first)
    {
        seats[k].client = std::move(client);
        reading[k] = true;
        sent[k].reset();  // its first table answers no move of the old connection
        take(k, first);
        while (auto b = seats[k].client->take())  // what came with it, already read
            take(k, *b);
    }

    // How long player k's last move has waited for its answer, if it still waits.
    std::optional<clock::duration> unanswered(int k) const
    {
        if (!sent[k])
            return std::nullopt;
        return clock::now() - *sent[k];
    }

    // The shared part of the table, as the reading player who heard last sees it.
    const block& table() const { return *latest; }
    int turn() const { return turn_of(table()); }
    bool skipping() const { return ruktest::skipping(table()); }

    // Another game: the players wait for its end again.
    void newgame() { ended = {}; }

    bool over() const
    {
        for (int k = 0; k < players; k++) {
            if (reading[k] && !ended[k])
                return false;
        }
        return true;
    }

    std::vector<seated> seats;
    std::array<bool, players> autoplay{true, true, true, true};
    std::array<bool, players> reading{true, true, true, true};
    std::array<std::optional<block>, players> last;
    std::array<std::vector<std::string>, players> lines;
    std::array<bool, players> ended{};
    std::vector<clock::duration> answers;  // of every move, in the order answered
    long tables = 0;                       // table states received by all players
    bool stacking = true;                  // the table's rule, which the random moves keep
    // When set, it sees every table state to each player and says what that player sends,
    // instead of the random legal moves.
    std::function<std::optional<std::uint8_t>(int k, const block& b)> chooser;

private:
    void take(int k, const block& b)
    {
        if (b[0] == '@') {
            lines[k].push_back(text_of(b));
            ended[k] = ended[k] || text_of(b) == "Game over\n";
            return;
        }
        if (b[0] != 'C')
            return;
        last[k] = b;
        latest = &*last[k];
        tables++;
        if (sent[k]) {
            answers.push_back(clock::now() - *sent[k]);
            sent[k].reset();
        }
        if (chooser) {
            if (auto m = chooser(k, b)) {
                EXPECT_TRUE(move(k, *m)) << "player " << k;
            }
            return;
        }
        const bool myturn = turn_of(b) == k && !ruktest::skipping(b);
        if (autoplay[k] && myturn) {
            EXPECT_TRUE(move(k, legal_move(b, random, stacking))) << "player " << k;
        }
    }

    std::mt19937 random;
    std::array<std::optional<clock::time_point>, players> sent;
    const block* latest = nullptr;
};

// How often the line was received.
inline std::size_t count_line(const std::vector<std::string>& lines, const std::string& line)
{
    return std::size_t(std::count(lines.begin(), lines.end(), line));
}

// Steps the table until the condition holds; false after limit or a fatal failure.
template <typename Condition>
bool play_until(playing_table& table, Condition done, std::chrono::milliseconds limit = 30s)
{
    const auto deadline = playing_table::clock::now() + limit;
    while (!done()) {
        if (playing_table::clock::now() > deadline || ::testing::Test::HasFatalFailure())
            return false;
        table.read(20ms);
    }
    return true;
}

// Plays on until every reading player but k has heard the line; false when one has not in
// time.
inline bool others_told(playing_table& table, int k, const std::string& line,
                        std::chrono::milliseconds limit = 30s)
{
    return play_until(
        table,
        [&] {
            for (int j = 0; j < playing_table::players; j++) {
                if (j != k && table.reading[j] && count_line(table.lines[j], line) == 0)
                    return false;
            }
            return true;
        },
        limit);
}

}  // namespace ruktest
