// The real ruk_server under attack on loopback: a player that stops reading, blocks that
// arrive a byte at a time, a chat flood, fifty strangers in the lobby, a fifth connection
// after the lobby, and moves that are of the right kind but wrong. Whatever a bad peer does, the healthy
// players lose no block and the server answers them as usual.

#include "playing_table.h"
#include "seed.h"
#include "spread.h"

#include "game/card.h"
#include "game/deck.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <random>
#include <thread>

using namespace ruktest;
using std::chrono::duration_cast;
using std::chrono::milliseconds;

namespace {

const std::vector<std::string> names = {"north", "east", "south", "west"};
const std::string send_error = "error : BNetEndpoint : Send\n";

// How long the server may take to answer a healthy player's move. It answers within two or
// three passes of 10 ms; this is a hundred times that, so that only a server held up by a
// bad peer fails, not a busy machine.
constexpr milliseconds usual_answer = 2s;

milliseconds longest(const std::vector<playing_table::clock::duration>& answers,
                     std::size_t from = 0)
{
    playing_table::clock::duration most{};
    for (std::size_t i = from; i < answers.size(); i++)
        most = std::max(most, answers[i]);
    return duration_cast<milliseconds>(most);
}

// The median answer in milliseconds, for the record.
double median(const std::vector<playing_table::clock::duration>& answers)
{
    std::vector<double> times;
    for (const auto& answer : answers)
        times.push_back(std::chrono::duration<double, std::milli>(answer).count());
    return spread(times).median();
}

// Every move that could fit the table, for a player who cannot see its hand: a colour for a
// wild on top, else each card that may be laid on the top card, then a draw.
std::vector<std::uint8_t> blind_moves(const block& table)
{
    const std::uint8_t top = table[protocol::at::tabletop(4)];
    if (card::uncoloured(top))
        return {protocol::colourchoice + 1};
    std::vector<std::uint8_t> moves;
    for (std::uint8_t c : deck) {
        const bool fits = card::playable(c, top, std::int8_t(table[protocol::at::tabledrawnum]));
        if (fits && std::find(moves.begin(), moves.end(), c) == moves.end())
            moves.push_back(c);
    }
    moves.push_back(protocol::draw);
    return moves;
}

class Faults : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(server.start(why)) << why;
    }

    server_process server;
};

// Ten cards each: a game long enough for a stalled reader's buffers to fill at the pace of chat
// the server relays, and for forty moves after that.
class FaultsInALongGame : public Faults {
protected:
    void SetUp() override
    {
        server.args = {"-rhand=10"};
        Faults::SetUp();
    }
};

TEST_F(FaultsInALongGame, APlayerThatStopsReadingNeitherSlowsTheOthersNorGrowsTheServer)
{
    playing_table table(fresh_seed());
    ASSERT_NO_FATAL_FAILURE(
        table.seat(names, {"rules : 10 cards, stacking, draw until a card fits\n"}));
    // West stops reading, and moves blindly from what the others' table shows: when its turn
    // comes, every card that would fit, then a draw. The server takes the first one west
    // holds; the rest come out of turn.
    const int stalled = 3;
    // West comes back at once through a small receive buffer, set before it connects, so that
    // chat at the pace the server relays it (server/chatgate.h) fills it within a minute.
    table.drop(stalled);
    ASSERT_TRUE(others_told(table, stalled, "lost : player 4 : [west]\n"));
    const int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int small = 4096;
    ::setsockopt(sock, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in server_address{};
    server_address.sin_family = AF_INET;
    server_address.sin_port = htons(game_port);
    server_address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(sock, reinterpret_cast<sockaddr*>(&server_address), sizeof server_address),
              0);
    auto slow = raw_client::adopt(sock);
    ASSERT_TRUE(slow->send(join_block("west")));
    ASSERT_TRUE(next_text_is(*slow, "you are player 4\n"));
    auto seen = slow->receive_kind('C');
    ASSERT_TRUE(seen);
    table.retake(stalled, std::move(slow), *seen);
    table.lines = {};
    table.reading[stalled] = false;
    table.autoplay[stalled] = false;
    auto next_blind = playing_table::clock::now();
    auto move_blindly = [&] {
        if (table.reading[stalled] || table.turn() != stalled || table.skipping() ||
            playing_table::clock::now() < next_blind)
            return;
        next_blind = playing_table::clock::now() + 1500ms;  // until the last one is read
        for (std::uint8_t m : blind_moves(table.table()))
            EXPECT_TRUE(table.move(stalled, m));
    };

    // A peer whose window stays closed for half a minute is given up like one that vanished
    // (the kernel's user time-out): west is then lost, and a player of ours takes its seat
    // back, so that the game goes on.
    const std::string lost = "lost : player 4 : [west]\n";
    std::optional<playing_table::clock::time_point> first_error;
    std::optional<milliseconds> lost_after_error;
    auto take_back_when_lost = [&] {
        if (table.reading[stalled] || count_line(table.lines[0], lost) == 0)
            return;
        lost_after_error = duration_cast<milliseconds>(playing_table::clock::now() - *first_error);
        auto back = raw_client::connect();
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(back->send(join_block("west")));
        auto state = back->receive_kind('C');
        ASSERT_TRUE(state) << "west's seat was not given back";
        table.autoplay[stalled] = true;  // the new connection reads, and plays like the others
        table.retake(stalled, std::move(back), *state);
    };

    std::array<int, 4> said{};
    std::size_t answered_at_error = 0;
    const long rss_start = server.peak_rss_kb();
    auto next_line = playing_table::clock::now();
    auto enough = [&] {
        for (int k = 0; k < stalled; k++) {
            if (table.ended[k])
                return true;
        }
        // Fewer lines than the server relays from a seat (server/chatgate.h), far fewer than it
        // takes in, so that the healthy players' own moves never wait behind them.
        if (playing_table::clock::now() >= next_line) {
            next_line += 200ms;
            for (int k = 0; k < stalled; k++)
                EXPECT_TRUE(table.seats[k].client->send(
                    text_block("line " + std::to_string(k) + " " + std::to_string(said[k]++))));
        }
        move_blindly();
        if (answered_at_error == 0 && server.output().find(send_error) != std::string::npos) {
            answered_at_error = table.answers.size();
            first_error = playing_table::clock::now();
        }
        take_back_when_lost();
        // Forty more moves after west's buffer has filled.
        return answered_at_error > 0 && table.answers.size() >= answered_at_error + 40;
    };
    ASSERT_TRUE(play_until(table, enough, 90s))
        << "after 90 s: " << table.answers.size() << " moves answered, " << answered_at_error
        << " before the first send error; turn " << table.turn() << ", flags "
        << int(table.table()[protocol::at::tableflags]) << ", top "
        << int(table.table()[protocol::at::tabletop(4)]);
    ASSERT_GT(answered_at_error, 0u) << "the game ended before west's buffer was full";

    // Every line a healthy player said reached every healthy player, in order.
    for (int k = 0; k < stalled; k++)
        EXPECT_TRUE(table.seats[k].client->send(text_block("last " + std::to_string(k))));
    ASSERT_TRUE(play_until(table, [&] {
        for (int j = 0; j < stalled; j++) {
            for (int k = 0; k < stalled; k++) {
                if (count_line(table.lines[j],
                               "[" + names[k] + "] last " + std::to_string(k) + "\n") == 0)
                    return false;
            }
        }
        return true;
    }));
    for (int j = 0; j < stalled; j++) {
        for (int k = 0; k < stalled; k++) {
            int heard = 0;
            const std::string prefix = "[" + names[k] + "] line " + std::to_string(k) + " ";
            for (const std::string& line : table.lines[j]) {
                if (line.rfind(prefix, 0) == 0) {
                    EXPECT_EQ(line, prefix + std::to_string(heard) + "\n") << "to " << names[j];
                    heard++;
                }
            }
            EXPECT_EQ(heard, said[k]) << names[k] << "'s lines to " << names[j];
        }
    }

    EXPECT_LT(longest(table.answers), usual_answer);
    EXPECT_LT(longest(table.answers, answered_at_error), usual_answer) << "after the error";
    const long rss_end = server.peak_rss_kb();
    EXPECT_LT(rss_end, 32 * 1024) << "kB of peak memory";
    EXPECT_LE(count_line(table.lines[0], lost), 1u) << "a loss is told once";
    std::cout << "moves answered " << table.answers.size() << ", " << answered_at_error
              << " before the first send error; median answer " << median(table.answers)
              << " ms, longest " << longest(table.answers).count() << " ms; server peak RSS "
              << rss_start << " kB at the start, " << rss_end << " kB at the end; west "
              << (lost_after_error ? "given up " + std::to_string(lost_after_error->count()) +
                                         " ms after the first send error, and taken back"
                                   : std::string("not given up"))
              << "\n";
}

TEST_F(Faults, BlocksSentOneByteAtATimeAreUnderstoodWhole)
{
    std::vector<seated> seats;
    auto slow = raw_client::connect();
    ASSERT_NE(slow, nullptr);
    ASSERT_TRUE(slow->send_slowly(join_block("slowpoke"), 2ms));
    seats.push_back({std::move(slow), "slowpoke"});
    ASSERT_TRUE(next_text_is(*seats[0].client, "you are player 1\n"));
    auto list = seats[0].client->receive();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list_is(*list, 0, seats));
    for (int k = 1; k < 4; k++)
        ASSERT_NO_FATAL_FAILURE(seat(seats, names[k], names[k]));
    std::vector<block> first;
    for (auto& s : seats) {
        ASSERT_TRUE(next_text_is(*s.client, "Game start\n"));
        ASSERT_TRUE(next_text_is(*s.client, "turn clock : 90 s\n")) << "the default clock";
        auto b = s.client->receive();
        ASSERT_TRUE(b && (*b)[0] == 'C');
        first.push_back(*b);
    }

    ASSERT_TRUE(seats[0].client->send_slowly(text_block("one byte at a time"), 1ms));
    for (auto& s : seats)
        EXPECT_TRUE(next_text_is(*s.client, "[slowpoke] one byte at a time\n"));

    // The slow player's move is taken whole: the table answers it.
    std::mt19937 random(fresh_seed());
    const std::uint8_t move = legal_move(first[0], random);
    ASSERT_TRUE(seats[0].client->send_slowly(move_block(move), 1ms));
    auto answer = seats[0].client->receive_kind('C');
    ASSERT_TRUE(answer) << "no answer to the move " << int(move);
    const int held_before = first[0][protocol::at::tablehandcount(4, 0)];
    const int held_after = (*answer)[protocol::at::tablehandcount(4, 0)];
    if (move == protocol::draw)
        EXPECT_EQ(held_after, held_before + 1);
    else
        EXPECT_EQ(held_after, held_before - 1) << "played " << int(move);
    EXPECT_EQ(server.output(), "");
}

TEST_F(Faults, AChatFloodLeavesTheOthersMovesAnsweredAsUsual)
{
    playing_table table(fresh_seed());
    ASSERT_NO_FATAL_FAILURE(table.seat(names));
    // West floods from a thread of its own, as fast as its socket takes blocks, for 10 s;
    // its own moves go out between the lines. It still reads what it is sent.
    const int flooder = 3;
    table.autoplay[flooder] = false;
    std::atomic<int> pending_move{-1};
    std::atomic<bool> stop{false};
    std::atomic<long> flooded{0};
    // Only this thread sends for west; the main thread only reads its socket.
    raw_client& west = *table.seats[flooder].client;
    std::thread flood([&] {
        while (!stop) {
            const int m = pending_move.exchange(-1);
            const block b = m >= 0 ? move_block(std::uint8_t(m))
                                   : text_block("flood " + std::to_string(flooded++));
            if (!west.send(b))
                return;
        }
    });

    const long rss_start = server.peak_rss_kb();
    const auto flood_end = playing_table::clock::now() + 10s;
    long moved_on = -1;
    std::array<bool, 3> said{};
    ASSERT_TRUE(play_until(
        table,
        [&] {
            if (table.turn() == flooder && !table.skipping() && moved_on != table.tables) {
                moved_on = table.tables;
                std::mt19937 random(1);
                pending_move = legal_move(*table.last[flooder], random);
            }
            // Halfway through, each healthy player says something.
            if (playing_table::clock::now() > flood_end - 5s) {
                for (int k = 0; k < 3; k++) {
                    if (!said[k])
                        said[k] = table.seats[k].client->send(text_block("amid the flood"));
                }
            }
            return playing_table::clock::now() > flood_end || table.over();
        },
        20s));
    stop = true;
    flood.join();

    EXPECT_GT(flooded.load(), 500) << "the flood never got going";
    // West's own moves wait behind its lines, so the table waits at its turns, however many
    // of the others' turns came first; whatever the others moved was answered as usual.
    EXPECT_LT(longest(table.answers), usual_answer);
    for (int k = 0; k < 3; k++) {
        if (auto waited = table.unanswered(k)) {
            EXPECT_LT(duration_cast<milliseconds>(*waited), usual_answer) << names[k];
        }
    }
    for (int j = 0; j < 3; j++) {
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(count_line(table.lines[j], "[" + names[k] + "] amid the flood\n"), 1u)
                << names[k] << " to " << names[j];
    }
    const long rss_end = server.peak_rss_kb();
    EXPECT_LT(rss_end, 32 * 1024) << "kB of peak memory";
    std::cout << "flood lines sent " << flooded.load() << "; moves answered "
              << table.answers.size() << ", median " << median(table.answers) << " ms, longest "
              << longest(table.answers).count() << " ms; server peak RSS " << rss_start
              << " kB at the start, " << rss_end << " kB at the end\n";
}

TEST_F(Faults, FiftyStrangersInTheLobbyDoNotKeepFourPlayersOut)
{
    std::vector<std::unique_ptr<raw_client>> strangers;
    std::mt19937 random(fresh_seed());
    const auto burst = playing_table::clock::now();
    for (int i = 0; i < 50; i++) {
        auto c = raw_client::connect();
        ASSERT_NE(c, nullptr) << "stranger " << i;
        block b = join_block("stranger");
        if (i % 3 == 1) {  // half a join request
            ASSERT_EQ(::send(c->fd(), b.data(), 128, MSG_NOSIGNAL), 128);
        } else if (i % 3 == 2) {  // garbage, never starting with 'J'
            for (auto& byte : b)
                byte = std::uint8_t(random());
            b[0] = b[0] == 'J' ? 'j' : b[0];
            ASSERT_TRUE(c->send(b));
        }
        strangers.push_back(std::move(c));
    }
    // A second is the kernel's wait before it tries a dropped connection attempt again: the
    // listener's queue must hold the whole burst, or the players after it wait too.
    const auto burst_took = duration_cast<milliseconds>(playing_table::clock::now() - burst);
    EXPECT_LT(burst_took, 1s) << "the strangers' connection attempts were dropped";
    std::cout << "fifty strangers connected in " << burst_took.count() << " ms\n";

    std::vector<seated> seats;
    for (int k = 0; k < 4; k++) {
        const auto asked = playing_table::clock::now();
        auto c = raw_client::connect();
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->send(join_block(names[k])));
        ASSERT_TRUE(next_text_is(*c, "you are player " + std::to_string(k + 1) + "\n"));
        const auto took = duration_cast<milliseconds>(playing_table::clock::now() - asked);
        EXPECT_LT(took, 1s) << names[k] << " waited for its seat";
        std::cout << names[k] << " seated after " << took.count() << " ms\n";
        seats.push_back({std::move(c), names[k]});
        for (int j = 0; j < k; j++)
            ASSERT_TRUE(next_text_is(*seats[j].client, "join : player " + std::to_string(k + 1) +
                                                           " : [" + names[k] + "]\n"));
        for (int j = 0; j <= k; j++)
            ASSERT_TRUE(seats[j].client->receive_kind('J'));
    }
    for (auto& s : seats)
        EXPECT_TRUE(next_text_is(*s.client, "Game start\n"));
    for (auto& s : seats)
        EXPECT_TRUE(s.client->receive_kind('C'));
    // No stranger ever got a block; each was closed.
    for (std::size_t i = 0; i < strangers.size(); i++)
        EXPECT_TRUE(strangers[i]->closed_without_answer(10s)) << "stranger " << i;
}

TEST_F(Faults, AFifthConnectionIsToldTheTableIsFullAndHoldsNothingUp)
{
    playing_table table(fresh_seed());
    ASSERT_NO_FATAL_FAILURE(table.seat(names));

    // The table plays on while the fifth waits for its answer: one line, then the end of
    // the connection.
    auto fifth = raw_client::connect(2s);
    ASSERT_NE(fifth, nullptr);
    ASSERT_TRUE(fifth->send(join_block("latecomer")));
    std::optional<block> answer;
    bool open = true;
    const auto waited = playing_table::clock::now() + 5s;
    while (open && playing_table::clock::now() < waited) {
        table.read(20ms);
        open = fifth->fill();
        if (!answer)
            answer = fifth->take();
    }
    ASSERT_TRUE(answer) << "the fifth connection got no answer";
    EXPECT_EQ(text_of(*answer), "the table is full\n");
    EXPECT_FALSE(fifth->take()) << "a second block to the fifth connection";
    EXPECT_FALSE(open) << "the fifth connection was not closed";

    // A real computer player as a sixth: it shows the answer, and once its connection is
    // closed it says so and ends by itself, headless with status 1.
    child_process late;
    std::string why;
    ASSERT_TRUE(late.start(client_ai_path, {"-nlate"}, why)) << why;

    const std::size_t before = table.answers.size();
    ASSERT_TRUE(play_until(table, [&] { return table.answers.size() >= before + 20; }));
    EXPECT_LT(longest(table.answers), usual_answer);
    std::cout << "moves answered " << table.answers.size() << ", median " << median(table.answers)
              << " ms, longest " << longest(table.answers).count() << " ms\n";
    EXPECT_TRUE(late.wait_log("the table is full\n"));

    auto status = late.wait_exit(5s);
    ASSERT_TRUE(status) << "the turned-away client did not end";
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 1);
    EXPECT_TRUE(late.wait_log("the table is full\nThe connection to the server was lost.\n"))
        << late.log();
    EXPECT_EQ(late.output(), "") << "no network call of the late client failed";
    for (int k = 0; k < 4; k++)
        EXPECT_EQ(count_line(table.lines[k], "the table is full\n"), 0u) << names[k];
}

// Moves of the right kind that the table must drop without an answer. The player sends the
// move, then two text lines; had the move been taken, a table state would come before the
// second line.
class WrongMoves : public Faults {
protected:
    void expect_no_answer(playing_table& table, int sender, std::uint8_t move,
                          const std::string& what)
    {
        SCOPED_TRACE(what);
        const std::string tag = std::to_string(++sent);
        const std::string first = "[" + names[sender] + "] after " + tag + "\n";
        const std::string second = "[" + names[sender] + "] then " + tag + "\n";
        // Two lines a case, a case every 400 ms: well below the eight lines in any second that
        // a seat's chat is relayed at most (server/chatgate.h), whatever the jitter of a pass.
        if (last)
            std::this_thread::sleep_until(*last + 400ms);
        last = playing_table::clock::now();
        const block before = table.table();
        ASSERT_TRUE(table.seats[sender].client->send(move_block(move)));
        ASSERT_TRUE(table.seats[sender].client->send(text_block("after " + tag)));
        ASSERT_TRUE(table.seats[sender].client->send(text_block("then " + tag)));
        ASSERT_TRUE(play_until(table, [&] { return count_line(table.lines[0], second) > 0; }));
        // The shared part of the table, the same for every player (their hands differ).
        const std::size_t shared = protocol::at::tablehand(4);
        EXPECT_TRUE(std::equal(before.begin(), before.begin() + shared, table.table().begin()))
            << "a table state answered the move " << int(move);
        EXPECT_EQ(count_line(table.lines[0], first), 1u);
    }

    int sent = 0;
    std::optional<playing_table::clock::time_point> last;  // the last case's lines
};

TEST_F(WrongMoves, AreDroppedWithoutAnAnswer)
{
    playing_table table(fresh_seed());
    table.autoplay = {false, false, false, false};
    ASSERT_NO_FATAL_FAILURE(table.seat(names));
    std::mt19937 random(fresh_seed());

    // Player 0's turn, a coloured card on top.
    const block& mine = *table.last[0];
    std::vector<std::uint8_t> held(mine.begin() + protocol::at::tablehand(4),
                                   mine.begin() + protocol::at::tablehand(4) +
                                       mine[protocol::at::tablehandcount(4, 0)]);
    std::uint8_t absent = 0;
    for (std::uint8_t c : deck) {
        if (std::find(held.begin(), held.end(), c) == held.end() && !card::uncoloured(c)) {
            absent = c;
            break;
        }
    }
    ASSERT_NE(absent, 0);
    expect_no_answer(table, 0, absent, "a card not held");
    for (int m = 0xF0; m <= 0xFF; m++)
        expect_no_answer(table, 0, std::uint8_t(m), "a colour choice on a coloured card");
    const block& theirs = *table.last[1];
    const std::uint8_t playable = legal_move(
        [&] {
            block b = theirs;
            b[protocol::at::tableturn] = 1;
            return b;
        }(),
        random);
    expect_no_answer(table, 1, playable, "a move out of turn");
    expect_no_answer(table, 1, protocol::draw, "a draw out of turn");

    // Play on until a wild waits for its colour, a wild draw four waits for its colour with
    // its penalty open, and a skip holds a player.
    bool chose = false;
    bool chose_on_penalty = false;
    bool skipped = false;
    ASSERT_TRUE(play_until(
        table,
        [&] {
            if (HasFailure() || table.over())
                return true;
            const int turn = table.turn();
            const block& view = *table.last[turn < 0 ? 0 : turn];
            if (turn < 0)
                return true;
            if (table.skipping()) {
                if (!skipped) {
                    skipped = true;
                    expect_no_answer(table, turn, protocol::draw, "a draw during a skip");
                    expect_no_answer(table, turn, legal_move(view, random), "a card during a skip");
                }
                return chose && chose_on_penalty;
            }
            const std::uint8_t top = view[protocol::at::tabletop(4)];
            const bool penalty = card::value(top) == card::wilddrawfour;
            bool& done = penalty ? chose_on_penalty : chose;
            if (card::uncoloured(top) && !done) {
                done = true;
                // Neither the draw byte nor a colour of 0 chooses a colour: the same player
                // still chooses, and an open penalty stays where it is.
                for (int m : {0x00, 0xF0})
                    expect_no_answer(table, turn, std::uint8_t(m), "no colour");
                for (int m = 0xF5; m <= 0xFF; m++)
                    expect_no_answer(table, turn, std::uint8_t(m), "a colour that is no colour");
            }
            if (chose && chose_on_penalty && skipped)
                return true;
            table.move(turn, legal_move(view, random));
            // Wait for the answer before the next move.
            const std::size_t answered = table.answers.size();
            play_until(
                table, [&] { return table.answers.size() > answered; }, 5s);
            return false;
        },
        120s));
    EXPECT_TRUE(chose || chose_on_penalty || table.over()) << "no wild card came up";
    std::cout << "colour choices tried: after a wild " << (chose ? "yes" : "no")
              << ", after a wild draw four " << (chose_on_penalty ? "yes" : "no") << "\n";
    EXPECT_TRUE(skipped || table.over()) << "no skip card came up";
    EXPECT_EQ(server.output(), "");
}

}  // namespace
