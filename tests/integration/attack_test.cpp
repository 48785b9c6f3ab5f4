// Tricks against the real ruk_server by raw clients, and what stops them: a player who drops and
// comes back with its key just before its grace ends has its turn over when the clock says; a
// player whose moves change nothing has the computer after three timeouts; wrong passwords from
// 127.0.0.2 are answered more and more slowly while players from 127.0.0.1 join as fast as ever;
// names and chat reach everybody as valid UTF-8 without a character that starts a line, each
// chat line with one line break at its end.

#include "child_process.h"
#include "playing_table.h"
#include "seed.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <iconv.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <iostream>
#include <thread>

using namespace ruktest;
using std::chrono::duration_cast;
using std::chrono::milliseconds;

namespace {

const std::vector<std::string> names = {"north", "east", "south", "west"};
constexpr int south = 2;

std::string notice(const std::string& what, int k)
{
    return what + " : player " + std::to_string(k + 1) + " : [" + names[std::size_t(k)] + "]\n";
}

// Whether the text is valid UTF-8, as the system's own converter reads it.
bool valid_utf8(const std::string& text)
{
    iconv_t convert = iconv_open("UTF-32LE", "UTF-8");
    std::string in = text;
    std::vector<char> out(4 * text.size() + 4);
    char* from = in.data();
    char* to = out.data();
    std::size_t left = in.size(), room = out.size();
    const bool read = iconv(convert, &from, &left, &to, &room) != std::size_t(-1) && left == 0;
    iconv_close(convert);
    return read;
}

// Whether the text holds a character at which a status view would start a new line.
bool breaks_a_line(const std::string& text)
{
    for (const char* separator : {"\xe2\x80\xa8", "\xe2\x80\xa9", "\xc2\x85", "\r"}) {
        if (text.find(separator) != std::string::npos)
            return true;
    }
    return text.find('\n') != text.size() - 1;
}

TEST(StretchedTurn, ADropAndAReturnBeforeTheGraceEndsLeaveTheTurnToTheClock)
{
    server_process server;
    server.args = {"-c2", "-t2"};
    std::string why;
    ASSERT_TRUE(server.start(why)) << why;
    const seat_key souths = {3, 3, 3};
    playing_table table(fresh_seed());
    table.autoplay[south] = false;
    ASSERT_NO_FATAL_FAILURE(table.seat(names, {},
                                       {join_block(names[0]), join_block(names[1]),
                                        join_block(names[2], souths), join_block(names[3])}));
    ASSERT_TRUE(play_until(
        table, [&] { return table.over() || (table.turn() == south && !table.skipping()); }, 60s));
    ASSERT_FALSE(table.over());

    // South drops at once, and comes back with its key each time its grace is nearly over,
    // only to drop again.
    const auto start = playing_table::clock::now();
    table.drop(south);
    auto dropped = start;
    int returns = 0;
    const bool passed = play_until(
        table,
        [&] {
            if (table.turn() != south || table.skipping())
                return true;
            if (playing_table::clock::now() - dropped >= 1500ms) {
                auto back = raw_client::connect();
                EXPECT_NE(back, nullptr);
                if (back != nullptr && back->send(join_block(names[south], souths)) &&
                    next_text_is(*back, "you are player 3\n"))
                    returns++;
                dropped = playing_table::clock::now();
            }
            return false;
        },
        30s);
    const auto took = duration_cast<milliseconds>(playing_table::clock::now() - start);
    ASSERT_TRUE(passed) << "the turn lasted over 30 s, with " << returns << " returns";
    EXPECT_LT(took, 3s) << "the clock is 2 s";
    EXPECT_TRUE(server.wait_log(notice("timeout", south))) << server.log();
    std::cout << "south's turn ended after " << took.count() << " ms, " << returns << " returns\n";
}

TEST(ChangelessMoves, APlayerWhoseMovesChangeNothingHasTheComputerAfterThreeTimeouts)
{
    server_process server;
    server.args = {"-c1"};
    std::string why;
    ASSERT_TRUE(server.start(why)) << why;
    playing_table table(fresh_seed());
    std::mt19937 random(fresh_seed());
    // South answers each of its turns with a move byte that no table takes; the others play.
    table.chooser = [&](int k, const block& b) -> std::optional<std::uint8_t> {
        if (turn_of(b) != k || skipping(b))
            return std::nullopt;
        return k == south ? std::uint8_t(0xEE) : legal_move(b, random);
    };
    ASSERT_NO_FATAL_FAILURE(table.seat(names));
    ASSERT_TRUE(others_told(table, -1, notice("computer", south), 60s)) << server.log();
    EXPECT_EQ(count_line(table.lines[0], notice("timeout", south)), 3u);
    EXPECT_EQ(count_line(table.lines[0], notice("back", south)), 0u);
}

// A socket from the loopback address given, connected to the game port; -1 when it cannot be.
int dial_from(const char* address)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{}, to{};
    from.sin_family = to.sin_family = AF_INET;
    inet_pton(AF_INET, address, &from.sin_addr);
    to.sin_port = htons(game_port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

TEST(PasswordGuesses, AreSlowedForTheirAddressWhilePlayersFromAnotherJoinAsFastAsEver)
{
    server_process server;
    server.args = {"-P", "secret"};
    std::string why;
    ASSERT_TRUE(server.start(why)) << why;

    // Eight guessers at once from 127.0.0.2, each trying again as soon as it is answered or
    // closed.
    std::atomic<bool> stop{false};
    std::atomic<long> answered{0}, refused{0};
    std::vector<std::thread> guessers;
    for (int t = 0; t < 8; t++) {
        guessers.emplace_back([&, t] {
            for (long n = 0; !stop; n++) {
                const int fd = dial_from("127.0.0.2");
                if (fd < 0)
                    continue;
                auto c = raw_client::adopt(fd);
                const std::string guess = "guess" + std::to_string(t) + "-" + std::to_string(n);
                if (!c->send(join_block("guesser", std::nullopt, guess)))
                    continue;
                (c->receive(2s) ? answered : refused)++;
            }
        });
    }
    const auto stop_guessing = [&] {
        stop = true;
        for (auto& g : guessers)
            g.join();
    };
    const bool slowed =
        server.wait_log("password guesses from 127.0.0.2: 5 wrong, its joins slowed\n", 10s);
    const auto since = playing_table::clock::now();
    const long answered_then = answered;

    std::vector<seated> table;
    milliseconds slowest{};
    for (int k = 0; k < 4 && slowed; k++) {
        const auto asked = playing_table::clock::now();
        ASSERT_NO_FATAL_FAILURE(
            seat(table, join_block(names[std::size_t(k)], std::nullopt, "secret"), names[k]));
        slowest =
            std::max(slowest, duration_cast<milliseconds>(playing_table::clock::now() - asked));
    }
    // The guessers go on until a thousand of their joins have been refused.
    const auto enough = playing_table::clock::now() + 30s;
    while (slowed && refused < 1000 && playing_table::clock::now() < enough)
        std::this_thread::sleep_for(10ms);
    const double seconds =
        std::chrono::duration<double>(playing_table::clock::now() - since).count();
    const long answered_since = answered - answered_then;
    stop_guessing();

    ASSERT_TRUE(slowed) << server.log();
    EXPECT_LT(slowest, 1s) << "a player from another address waited";
    EXPECT_GE(refused.load(), 1000) << "within 30 s";
    // One answer every two seconds at first, the wait doubling with each wrong one.
    EXPECT_LE(answered_since, long(seconds / 2) + 1) << "answers in " << seconds << " s";
    std::cout << answered.load() << " guesses answered, " << refused.load()
              << " refused; after the slowing " << answered_since << " answered in " << seconds
              << " s; the slowest of four players seated in " << slowest.count() << " ms\n";
}

TEST(ForgedText, NamesAndChatReachEverybodyAsValidUtf8WithoutALineOfTheirOwn)
{
    server_process server;
    std::string why;
    ASSERT_TRUE(server.start(why)) << why;
    std::vector<seated> table;
    std::vector<block> lists;
    struct name {
        std::string sent, shown;
    };
    const name seats[] = {
        {"\xff\xfe"
         "ann",
         "??ann"},                                  // no UTF-8
        {"abcdefghijklmn\xe2", "abcdefghijklmn?"},  // 15 bytes, a lone lead
        {"bo\xe2\x80\xa8"
         "b",
         "bo?b"},                  // a line separator
        {"q] 3, [r", "q) 3, (r"},  // brackets of its own
    };
    for (const name& n : seats)
        ASSERT_NO_FATAL_FAILURE(seat(table, n.sent, n.shown, &lists));
    for (const block& list : lists) {
        for (std::size_t k = 0; k < 4; k++) {
            const char* field = reinterpret_cast<const char*>(list.data()) + 3 + 16 * k;
            EXPECT_TRUE(valid_utf8(std::string(field, strnlen(field, 16)))) << k;
        }
    }
    for (auto& s : table)
        ASSERT_TRUE(next_text_is(*s.client, "Game start\n"));

    block unbroken{};  // a line sent without its line break
    const std::string plain = "@no break";
    std::copy(plain.begin(), plain.end(), unbroken.begin());
    const std::pair<block, std::string> said[] = {
        {text_block("hi\xe2\x80\xa8lost : player 1 : [anna]"), "hi?lost : player 1 : [anna]\n"},
        {text_block("a\xc2\x85"
                    "b\xe2\x80\x8f"
                    "c\xe2\x80\xa9"
                    "d\xff"),
         "a?b?c?d?\n"},
        {unbroken, "no break\n"},
    };
    for (const auto& [sent, shown] : said) {
        ASSERT_TRUE(table[0].client->send(sent));
        for (auto& s : table) {
            std::optional<block> b;
            do  // past the server's own lines ("turn clock : 90 s")
                b = s.client->receive_kind('@');
            while (b && text_of(*b).rfind("[", 0) != 0);
            ASSERT_TRUE(b) << s.name;
            const std::string text = text_of(*b);
            EXPECT_EQ(text, "[??ann] " + shown) << s.name;
            EXPECT_TRUE(valid_utf8(text)) << text;
            EXPECT_FALSE(breaks_a_line(text)) << text;
        }
    }
    EXPECT_TRUE(server.wait_log("1:??ann : no break\n")) << server.log();
}

}  // namespace
