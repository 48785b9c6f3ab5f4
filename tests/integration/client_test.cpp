// The real clients, headless, against a scripted server on loopback: joining, the computer
// player's moves, blocks that break the limits, and ending on the quit block, on a stream that
// ends without one, on SIGINT and with no server at all.

#include "child_process.h"
#include "raw_server.h"

#include "game/protocol.h"

#include <gtest/gtest.h>

#include <ostream>

#include <csignal>
#include <set>
#include <thread>

using namespace ruktest;
using clock_type = std::chrono::steady_clock;

namespace {

const std::vector<std::string> four = {"north", "east", "south", "west"};

// A client of ours with a scripted server that has taken its connection and join request.
struct scripted {
    raw_server server;
    child_process client;
    std::unique_ptr<raw_client> peer;
    block join{};

    void start(const char* program, const std::vector<std::string>& args)
    {
        ASSERT_TRUE(server.listening()) << "port 60001 is taken";
        std::string why;
        ASSERT_TRUE(client.start(program, args, why)) << why;
        peer = server.accept(10s);
        ASSERT_NE(peer, nullptr) << "the client did not connect";
        auto first = peer->receive(5s);
        ASSERT_TRUE(first) << "no join request";
        join = *first;
    }

    // Seats the client as player 0 of four.
    void seat()
    {
        ASSERT_TRUE(peer->send(text_block("you are player 1")));
        ASSERT_TRUE(peer->send(list_block(0, four)));
    }

    // Sends the quit block; the client must end with status 0. It ends within milliseconds;
    // the bound is for a machine loaded by other builds, where a sanitized client's exit has
    // taken more than 2 s.
    void quit()
    {
        ASSERT_TRUE(peer->send(quit_block()));
        auto status = client.wait_exit(10s);
        ASSERT_TRUE(status) << "still running after the quit block";
        EXPECT_TRUE(status->exited);
        EXPECT_EQ(status->code, 0);
    }
};

std::string join_name(const block& b)
{
    return std::string(reinterpret_cast<const char*>(b.data() + 1));
}

struct JoinCase {
    const char* what;
    bool computer;
    std::vector<std::string> args;
    std::string name;
};

void PrintTo(const JoinCase& c, std::ostream* out)
{
    *out << c.what;
}

class Join : public ::testing::TestWithParam<JoinCase> {};

TEST_P(Join, SendsTheNameAndEndsWhenTheServerQuitsInTheLobby)
{
    const JoinCase& c = GetParam();
    scripted s;
    ASSERT_NO_FATAL_FAILURE(s.start(c.computer ? client_ai_path : client_path, c.args));
    EXPECT_EQ(s.join[0], 'J');
    EXPECT_EQ(join_name(s.join), c.name);
    ASSERT_NO_FATAL_FAILURE(s.seat());
    EXPECT_TRUE(s.client.wait_log("you are player 1\n"));
    ASSERT_NO_FATAL_FAILURE(s.quit());
    EXPECT_EQ(s.client.output(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Join,
    ::testing::Values(
        JoinCase{"person_without_arguments", false, {}, ""},
        JoinCase{"person_named", false, {"-nhero", "-s127.0.0.1"}, "hero"},
        JoinCase{"person_long_name", false, {"-nabcdefghijklmnopq"}, "abcdefghijklmno"},
        JoinCase{"computer_without_arguments", true, {}, "raver"},
        JoinCase{"computer_named", true, {"-nbot2"}, "bot2"},
        JoinCase{"person_values_apart", false, {"-n", "hero", "-s", "127.0.0.1"}, "hero"},
        JoinCase{"computer_values_apart", true, {"-l", "good", "-n", "bot2"}, "bot2"},
        JoinCase{"computer_empty_name_apart", true, {"-n", ""}, ""}),
    [](const auto& info) { return std::string(info.param.what); });

struct EndCase {
    const char* what;
    bool computer;
    bool seated;  // the player list has come
    bool dealt;   // and a table state: the game is on
    bool quits;   // the server sends its quit block; otherwise the stream just ends
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << c.what;
}

class TableEnd : public ::testing::TestWithParam<EndCase> {};

// Headless, the client says how the table ended on standard error and ends at once: status 0
// after the quit block, 1 when the stream ends without one before it had a seat.
TEST_P(TableEnd, IsToldOnStandardErrorAndEndsTheClientAtOnce)
{
    const EndCase& c = GetParam();
    scripted s;
    ASSERT_NO_FATAL_FAILURE(s.start(c.computer ? client_ai_path : client_path, {}));
    if (c.seated) {
        ASSERT_NO_FATAL_FAILURE(s.seat());
        ASSERT_TRUE(s.client.wait_log("you are player 1\n"));
    }
    if (c.dealt) {
        ASSERT_TRUE(s.peer->send(table_block(2, 0, 1, 0x13, {0x33, 0x27})));
    }
    if (c.quits) {
        ASSERT_TRUE(s.peer->send(quit_block()));
    } else {
        s.peer.reset();  // closes the stream
    }
    const auto status = s.client.wait_exit(2s);
    ASSERT_TRUE(status) << "still running 2 s after the end; its log:\n" << s.client.log();
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, c.quits ? 0 : 1) << s.client.log();
    const std::string said =
        c.quits ? "The server has closed the table.\n" : "The connection to the server was lost.\n";
    // Said once, as a line of its own (a sanitizer's report may follow it).
    const std::string log = s.client.log();
    const std::size_t at = log.find(said);
    EXPECT_TRUE(at != std::string::npos && (at == 0 || log[at - 1] == '\n') &&
                log.find(said, at + 1) == std::string::npos)
        << "its log:\n"
        << log;
    EXPECT_EQ(s.client.output(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableEnd,
    ::testing::Values(EndCase{"person_closed_before_a_word", false, false, false, false},
                      EndCase{"person_quit_in_the_lobby", false, true, false, true},
                      EndCase{"person_quit_in_the_game", false, true, true, true},
                      EndCase{"computer_closed_before_a_word", true, false, false, false},
                      EndCase{"computer_quit_in_the_game", true, true, true, true}),
    [](const auto& info) { return std::string(info.param.what); });

// The seat key and its mark in a join request, as the client sent it.
std::string key_of(const block& join)
{
    return std::string(reinterpret_cast<const char*>(join.data() + 17), 24);
}

class Resume : public ::testing::TestWithParam<EndCase> {};

// A client that had a seat and whose stream ends without the quit block says so, joins again
// with the key it joined with, and is back at the table once the server seats it.
TEST_P(Resume, JoinsAgainWithItsKeyAndIsBackAtTheTable)
{
    const EndCase& c = GetParam();
    scripted s;
    ASSERT_NO_FATAL_FAILURE(s.start(c.computer ? client_ai_path : client_path, {}));
    EXPECT_EQ(key_of(s.join).substr(0, 8), "\x7Fruk-key");
    ASSERT_NO_FATAL_FAILURE(s.seat());
    ASSERT_TRUE(s.client.wait_log("you are player 1\n"));
    if (c.dealt) {
        ASSERT_TRUE(s.peer->send(table_block(2, 0, 1, 0x13, {0x33, 0x27})));
    }
    s.peer.reset();  // closes the stream
    EXPECT_TRUE(s.client.wait_log("connection lost: trying again\n")) << s.client.log();
    // The first try comes at once, the next ones every 2 s; this one is not answered.
    auto first = s.server.accept(5s);
    ASSERT_NE(first, nullptr) << "no new connection; its log:\n" << s.client.log();
    auto request = first->receive(5s);
    ASSERT_TRUE(request) << "no join request on the new connection";
    EXPECT_EQ(key_of(*request), key_of(s.join)) << "another key";
    first.reset();
    const auto closed = clock_type::now();
    s.peer = s.server.accept(5s);
    ASSERT_NE(s.peer, nullptr) << "no second try";
    EXPECT_GE(clock_type::now() - closed, 1500ms) << "tries come every 2 s";
    request = s.peer->receive(5s);
    ASSERT_TRUE(request);
    EXPECT_EQ(key_of(*request), key_of(s.join));
    ASSERT_NO_FATAL_FAILURE(s.seat());
    EXPECT_TRUE(s.client.wait_log("back at the table\n")) << s.client.log();
    EXPECT_FALSE(s.client.wait_exit(0ms)) << "it ended";
    ASSERT_NO_FATAL_FAILURE(s.quit());
    EXPECT_EQ(s.client.log().find("The connection to the server was lost."), std::string::npos);
    EXPECT_EQ(s.client.output(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Resume,
    ::testing::Values(EndCase{"person_lost_in_the_lobby", false, true, false, false},
                      EndCase{"person_lost_in_the_game", false, true, true, false},
                      EndCase{"computer_lost_in_the_lobby", true, true, false, false},
                      EndCase{"computer_lost_in_the_game", true, true, true, false}),
    [](const auto& info) { return std::string(info.param.what); });

// Headless, the tries end after a minute: the table ends as lost, with status 1.
TEST(ResumeGivesUp, AfterAMinuteWithStatusOne)
{
    scripted s;
    ASSERT_NO_FATAL_FAILURE(s.start(client_ai_path, {}));
    ASSERT_NO_FATAL_FAILURE(s.seat());
    ASSERT_TRUE(s.client.wait_log("you are player 1\n"));
    const auto lost = clock_type::now();
    s.peer.reset();
    // Every try is taken and closed without an answer.
    int tries = 0;
    std::optional<exit_status> status;
    while (!status && clock_type::now() < lost + 75s) {
        if (auto again = s.server.accept(500ms)) {
            tries++;
            again->receive(1s);
        }
        status = s.client.wait_exit(0ms);
    }
    ASSERT_TRUE(status) << "still trying after 75 s";
    const auto took = clock_type::now() - lost;
    EXPECT_GE(took, 59s);
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 1);
    EXPECT_GE(tries, 20) << "a try every 2 s";
    EXPECT_TRUE(s.client.wait_log(
        "connection lost: trying again\nThe connection to the server was lost.\n"))
        << s.client.log();
}

struct RenameCase {
    const char* what;
    bool computer;
    std::vector<std::string> args;
    std::string listed;  // the name the player list gives the client
    bool told;           // whether a line says which name it plays as
};

void PrintTo(const RenameCase& c, std::ostream* out)
{
    *out << c.what;
}

class Rename : public ::testing::TestWithParam<RenameCase> {};

// The player list names the client; when that is not the name it asked for, its status view
// (standard error, headless) says once which name it plays as.
TEST_P(Rename, IsToldOnceWhenTheListNamesThePlayerOtherwise)
{
    const RenameCase& c = GetParam();
    scripted s;
    ASSERT_NO_FATAL_FAILURE(s.start(c.computer ? client_ai_path : client_path, c.args));
    ASSERT_TRUE(s.peer->send(text_block("you are player 2")));
    // The list comes again with each player who joins: the name is told once all the same.
    for (int joined = 2; joined <= 4; joined++) {
        std::vector<std::string> names{"north", c.listed, "south", "west"};
        names.resize(std::size_t(joined));
        ASSERT_TRUE(s.peer->send(list_block(1, names)));
    }
    ASSERT_TRUE(s.peer->send(text_block("the end of the lists")));
    ASSERT_TRUE(s.client.wait_log("the end of the lists\n")) << s.client.log();
    const std::string log = s.client.log();
    const std::string told = "you play as " + c.listed + "\n";
    std::size_t times = 0;
    for (std::size_t at = log.find("you play as"); at != std::string::npos;
         at = log.find("you play as", at + 1))
        times++;
    if (c.told) {
        EXPECT_EQ(times, 1u) << log;
        EXPECT_NE(log.find("you are player 2\n" + told), std::string::npos) << log;
    } else {
        EXPECT_EQ(times, 0u) << log;
    }
    ASSERT_NO_FATAL_FAILURE(s.quit());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rename,
    ::testing::Values(
        RenameCase{"person_renamed", false, {"-nsam"}, "sam (2)", true},
        RenameCase{"person_named_by_the_server", false, {}, "player2", true},
        RenameCase{"person_as_asked", false, {"-nsam"}, "sam", false},
        RenameCase{"person_cut_as_asked", false, {"-nabcdefghijklmnopq"}, "abcdefghijklmno", false},
        RenameCase{"computer_renamed", true, {}, "raver (2)", true},
        RenameCase{"computer_as_asked", true, {"-nbot"}, "bot", false}),
    [](const auto& info) { return std::string(info.param.what); });

// Waits for the computer player's move block; text lines may not come from it.
std::optional<block> next_move(raw_client& peer, std::chrono::milliseconds limit)
{
    auto b = peer.receive(limit);
    if (b) {
        EXPECT_EQ((*b)[0], 'P') << "the computer player sent a block of kind " << char((*b)[0]);
        EXPECT_EQ(std::count(b->begin() + 2, b->end(), 0), long(block_size - 2))
            << "a move block carries nothing after its move byte";
    }
    return b;
}

TEST(ComputerPlayer, MovesAboutASecondAfterItsTurnAndOnlyLegally)
{
    scripted s;
    ASSERT_NO_FATAL_FAILURE(s.start(client_ai_path, {"-nbot"}));
    ASSERT_NO_FATAL_FAILURE(s.seat());
    ASSERT_TRUE(s.peer->send(text_block("[east] hello")));

    struct turn_case {
        const char* what;
        block table;
        std::set<int> allowed;
    };
    const turn_case turns[] = {
        {"playable cards",
         table_block(0, 0, 1, 0x13, {0x33, 0x27, 0x17, 0x0D}),
         {0x33, 0x17, 0x0D}},
        {"nothing fits", table_block(0, 0, 1, 0x13, {0x25, 0x47}), {0x00}},
        {"draw two open",
         table_block(0, protocol::drawtwoopen, 2, 0x1C, {0x2C, 0x15, 0x0E}),
         {0x2C}},
        {"colour for the wild", table_block(0, 0, 1, 0x0D, {0x25}), {0xF1, 0xF2, 0xF3, 0xF4}},
    };
    for (const turn_case& t : turns) {
        SCOPED_TRACE(t.what);
        const auto sent = clock_type::now();
        ASSERT_TRUE(s.peer->send(t.table));
        auto move = next_move(*s.peer, 5s);
        // The program's own lines say whether it ended or only kept quiet.
        ASSERT_TRUE(move) << "no move within 5 s; the computer player's log:\n" << s.client.log();
        const auto delay = clock_type::now() - sent;
        // Never sooner than 100 passes of 10 ms each.
        EXPECT_GE(delay, 1000ms);
        EXPECT_TRUE(t.allowed.count((*move)[1])) << "move byte " << int((*move)[1]);
    }

    // Held by a skip, or another player's turn: no move at all.
    ASSERT_TRUE(s.peer->send(table_block(0, protocol::skipping, 1, 0x13, {0x33})));
    EXPECT_FALSE(s.peer->receive(1500ms)) << "a move while skipped";
    ASSERT_TRUE(s.peer->send(table_block(2, 0, 1, 0x13, {0x33})));
    EXPECT_FALSE(s.peer->receive(1500ms)) << "a move out of turn";

    ASSERT_NO_FATAL_FAILURE(s.quit());
    EXPECT_EQ(s.client.output(), "");
    EXPECT_NE(s.client.log().find("[east] hello\n"), std::string::npos) << s.client.log();
}

// The computer player's turn with one card of two that fits: it must play that card.
void plays_the_one_card_that_fits(scripted& s)
{
    ASSERT_TRUE(s.peer->send(table_block(0, 0, 1, 0x17, {0x25, 0x37})));
    auto move = next_move(*s.peer, 5s);
    ASSERT_TRUE(move) << "no move within 5 s";
    EXPECT_EQ((*move)[1], 0x37);
}

TEST(ComputerPlayer, SurvivesBlocksBeyondTheLimitsAndKeepsItsTable)
{
    scripted s;
    ASSERT_NO_FATAL_FAILURE(s.start(client_ai_path, {}));
    ASSERT_NO_FATAL_FAILURE(s.seat());

    block many = list_block(0, four);
    many[2] = 9;
    block stranger = list_block(0, four);
    stranger[1] = 7;
    block unterminated = list_block(0, four);
    std::fill(unterminated.begin() + 3, unterminated.begin() + 19, 'x');
    block longline{};
    longline[0] = '@';
    std::fill(longline.begin() + 1, longline.end(), 'y');
    for (const block& b : {many, stranger, unterminated, longline})
        ASSERT_TRUE(s.peer->send(b));
    EXPECT_TRUE(s.client.wait_log(std::string(255, 'y'))) << "the long line is shown, cut to fit";

    // A table with a hand over the deck is dropped; the next good one is played on.
    block huge = table_block(0, 0, 1, 0x13, {0x33});
    huge[10] = 200;
    ASSERT_TRUE(s.peer->send(huge));
    EXPECT_FALSE(s.peer->receive(1500ms)) << "a move on a table that was dropped";
    ASSERT_NO_FATAL_FAILURE(plays_the_one_card_that_fits(s));

    ASSERT_NO_FATAL_FAILURE(s.quit());
    EXPECT_EQ(s.client.output(), "");
}

// Numbers no server of ours sends, in player lists and table states to both clients: neither
// may crash, a list that does not seat the client is ignored, and neither client may take a
// table for its turn unless byte 1 names it and no skip holds it.
TEST(Clients, TakeBlocksWithOutOfRangeNumbersInTheirStride)
{
    // One byte of a good block, overwritten.
    struct byte_case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    const byte_case lists[] = {
        {"nine players", 2, 9}, {"no players", 2, 0},       {"a count of -1", 2, 0xFF},
        {"own number 7", 1, 7}, {"own number -1", 1, 0xFF}, {"own number beyond", 1, 4},
    };
    const byte_case tables[] = {
        {"turn beyond the players", 1, 9},
        {"turn far below -1", 1, 0x80},
        {"every flag", 2, 0xFF},
        {"drawnum -128", 3, 0x80},
        {"drawnum 127", 3, 0x7F},
        {"place 200", 4, 200},
        {"draw pile 255", 8, 255},
        {"discard pile 0", 9, 0},
        {"another hand of 255", 11, 255},
        {"top card 0xFF", 14, 0xFF},
        {"top card 0", 14, 0},
        {"a card byte 0 in the hand", 15, 0},
        {"a card byte 0xFF in the hand", 16, 0xFF},
    };
    for (const char* program : {client_path, client_ai_path}) {
        SCOPED_TRACE(program);
        scripted s;
        ASSERT_NO_FATAL_FAILURE(s.start(program, {}));
        ASSERT_NO_FATAL_FAILURE(s.seat());
        for (const byte_case& c : lists) {
            block b = list_block(0, four);
            b[c.at] = c.value;
            ASSERT_TRUE(s.peer->send(b)) << c.what;
        }
        for (const byte_case& c : tables) {
            block b = table_block(1, 0, 1, 0x13, {0x33, 0x27});
            b[c.at] = c.value;
            ASSERT_TRUE(s.peer->send(b)) << c.what;
        }
        EXPECT_FALSE(s.peer->receive(1500ms)) << "a move on a table that was not its turn";
        ASSERT_TRUE(s.client.running());
        if (program == client_ai_path) {
            // It still plays a good table, and only what the table allows.
            ASSERT_NO_FATAL_FAILURE(plays_the_one_card_that_fits(s));
        }
        ASSERT_NO_FATAL_FAILURE(s.quit());
        EXPECT_EQ(s.client.output(), "");
    }
}

// A server whose blocks arrive a byte at a time: the client still reads each one whole.
TEST(ComputerPlayer, UnderstandsBlocksThatArriveOneByteAtATime)
{
    scripted s;
    ASSERT_NO_FATAL_FAILURE(s.start(client_ai_path, {}));
    ASSERT_TRUE(s.peer->send_slowly(text_block("you are player 1"), 1ms));
    ASSERT_TRUE(s.peer->send_slowly(list_block(0, four), 1ms));
    ASSERT_TRUE(s.peer->send_slowly(text_block("[east] slowly"), 1ms));
    ASSERT_TRUE(s.peer->send_slowly(table_block(0, 0, 1, 0x17, {0x25, 0x37}), 1ms));
    auto move = next_move(*s.peer, 5s);
    ASSERT_TRUE(move) << "no move on a table that came a byte at a time";
    EXPECT_EQ((*move)[1], 0x37);
    EXPECT_TRUE(s.client.wait_log("[east] slowly\n"));
    ASSERT_NO_FATAL_FAILURE(s.quit());
    EXPECT_EQ(s.client.output(), "");
}

// Nothing listens: the error line once, the reason in the log, and tries again until SIGINT.
TEST(Client, WithNoServerReportsConnectOnceKeepsTryingAndEndsOnSigint)
{
    ASSERT_TRUE(port_free(10s));
    for (const char* program : {client_path, client_ai_path}) {
        SCOPED_TRACE(program);
        child_process client;
        std::string why;
        ASSERT_TRUE(client.start(program, {}, why)) << why;
        EXPECT_TRUE(client.wait_log("Cannot reach the server at 127.0.0.1, port 60001: nothing "
                                    "answers on port 60001. Trying again every 2 seconds.\n"));
        EXPECT_EQ(client.output(), "error : BNetEndpoint : Connect()\n");

        // Polling an endpoint that goes nowhere, it keeps far from a busy core.
        const auto before = client.cpu_time();
        std::this_thread::sleep_for(2s);
        EXPECT_LT(client.cpu_time() - before, 500ms);
        EXPECT_FALSE(client.wait_exit(0ms)) << "ended by itself";

        ASSERT_TRUE(client.signal(SIGINT));
        auto status = client.wait_exit(2s);
        ASSERT_TRUE(status) << "still running after SIGINT";
        EXPECT_TRUE(status->exited);
        EXPECT_EQ(status->code, 0);
    }
}

TEST(Client, SilentServerEndsTheFirstWaitAfterTenSecondsOrOnSigint)
{
    {
        scripted s;
        ASSERT_NO_FATAL_FAILURE(s.start(client_path, {}));  // the join came: it waits now
        ASSERT_TRUE(s.client.signal(SIGINT));
        auto status = s.client.wait_exit(1s);
        ASSERT_TRUE(status) << "the window's close did not end the first wait";
        EXPECT_EQ(status->code, 0);
        EXPECT_EQ(s.client.output(), "");
    }
    scripted s;
    ASSERT_NO_FATAL_FAILURE(s.start(client_path, {}));
    const auto joined = std::chrono::steady_clock::now();
    EXPECT_TRUE(s.client.wait_output("error : BNetEndPoint : Receive()\n", 15s))
        << "the first wait never ended: \"" << s.client.output() << "\"";
    EXPECT_GE(std::chrono::steady_clock::now() - joined, 9s) << "the first wait ended early";
    EXPECT_EQ(s.client.output(), "error : BNetEndPoint : Receive()\n");
    // It goes on in the lobby: a late player list and the quit block still count.
    ASSERT_NO_FATAL_FAILURE(s.seat());
    EXPECT_TRUE(s.client.wait_log("you are player 1\n"));
    ASSERT_NO_FATAL_FAILURE(s.quit());
}

}  // namespace
