// The real ruk_server in its lobby and at the start of a game, driven by raw clients over
// loopback: where players join, joins and player lists, refused connections, names, chat, moves
// out of turn, a player who leaves, the first table state, the quit block on SIGINT or SIGTERM,
// and a port that another program holds.

#include "table_helpers.h"

#include "game/card.h"
#include "game/deck.h"
#include "game/protocol.h"

#include <gtest/gtest.h>

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace ruktest;

namespace {

class ServerLobby : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(server.start(why)) << why;
    }

    void TearDown() override
    {
        // The server reports failed sends on standard output; none may happen here.
        EXPECT_EQ(server.output(), "");
    }

    server_process server;
    std::vector<seated> table;
};

TEST_F(ServerLobby, JoinsAreAnnouncedAndListedToEveryone)
{
    std::vector<block> lists;
    ASSERT_NO_FATAL_FAILURE(seat(table, "alice", "alice", &lists));
    const block& first = lists[0];
    EXPECT_EQ(first[0], 'J');
    EXPECT_EQ(first[1], 0);
    EXPECT_EQ(first[2], 1);
    EXPECT_EQ(std::string(first.begin() + 3, first.begin() + 19),
              std::string("alice\0\0\0\0\0\0\0\0\0\0\0", 16));
    EXPECT_EQ(first[19], 0);

    ASSERT_NO_FATAL_FAILURE(seat(table, "bob", "bob"));
    ASSERT_NO_FATAL_FAILURE(seat(table, "carol", "carol", &lists));
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0][1], 0);
    EXPECT_EQ(lists[0][2], 3);
    // Everybody gets the same list but for the own number in byte 1.
    for (int k = 1; k < 3; k++) {
        EXPECT_EQ(lists[k][1], k);
        block same = lists[k];
        same[1] = 0;
        EXPECT_EQ(same, lists[0]) << "the list to player " << k << " differs beyond byte 1";
    }

    EXPECT_TRUE(server.wait_log("join : player 1 : [alice]\n"));
    EXPECT_TRUE(server.wait_log("join : player 2 : [bob]\n"));
    EXPECT_TRUE(server.wait_log("join : player 3 : [carol]\n")) << server.log();
}

TEST_F(ServerLobby, ConnectionNotStartingWithJoinIsClosedAndNotCounted)
{
    ASSERT_NO_FATAL_FAILURE(seat(table, "alice", "alice"));

    const block firsts[] = {text_block("hello"), move_block(0x00), kind_block('C'),
                            kind_block('Q'),     kind_block('j'),  kind_block(0)};
    for (const block& b : firsts) {
        SCOPED_TRACE(::testing::Message() << "first byte " << int(b[0]));
        auto stranger = raw_client::connect();
        ASSERT_NE(stranger, nullptr);
        ASSERT_TRUE(stranger->send(b));
        EXPECT_TRUE(stranger->closed_without_answer());
    }

    // None of them took a number or was announced: the next join is player 2, and it is the
    // first thing alice hears of.
    ASSERT_NO_FATAL_FAILURE(seat(table, "bob", "bob"));
}

TEST_F(ServerLobby, NamesAreCutToFifteenCharactersOrMadeUpWhenEmpty)
{
    struct row {
        std::string sent;
        std::string shown;
    };
    const row rows[] = {
        {"abcdefghijklmnopqrst", "abcdefghijklmno"},
        {"exactly15chars!", "exactly15chars!"},
        {"", "player3"},  // the made-up name carries the player's number
    };
    for (const row& r : rows) {
        SCOPED_TRACE("name \"" + r.sent + "\"");
        ASSERT_NO_FATAL_FAILURE(seat(table, r.sent, r.shown));
        EXPECT_TRUE(server.wait_log("join : player " + std::to_string(table.size()) + " : [" +
                                    r.shown + "]\n"))
            << server.log();
    }
}

TEST_F(ServerLobby, ChatIsRelayedToEveryoneIncludingTheSenderAndLogged)
{
    ASSERT_NO_FATAL_FAILURE(seat(table, "alice", "alice"));
    ASSERT_NO_FATAL_FAILURE(seat(table, "bob", "bob"));

    std::string longline;
    while (longline.size() < 200)
        longline += "0123456789abcdefghij";
    struct row {
        int sender;
        std::string text;
    };
    const row rows[] = {{0, "hello"}, {1, longline}, {0, ""}};
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::Message()
                     << "player " << r.sender << " says " << r.text.size() << " characters");
        ASSERT_TRUE(table[r.sender].client->send(text_block(r.text)));
        const std::string& name = table[r.sender].name;
        for (std::size_t k = 0; k < table.size(); k++)
            EXPECT_TRUE(next_text_is(*table[k].client, "[" + name + "] " + r.text + "\n"))
                << "to player " << k;
        EXPECT_TRUE(
            server.wait_log(std::to_string(r.sender + 1) + ":" + name + " : " + r.text + "\n"))
            << server.log();
    }
}

TEST_F(ServerLobby, MoveBeforeTheGameIsDropped)
{
    ASSERT_NO_FATAL_FAILURE(seat(table, "alice", "alice"));
    ASSERT_NO_FATAL_FAILURE(seat(table, "bob", "bob"));
    ASSERT_TRUE(table[0].client->send(move_block(protocol::draw)));
    ASSERT_TRUE(table[1].client->send(move_block(0x15)));
    // Blocks from one player are handled in order: the line comes out next only if the
    // moves brought no answer.
    ASSERT_TRUE(table[1].client->send(text_block("still here")));
    for (std::size_t k = 0; k < table.size(); k++)
        EXPECT_TRUE(next_text_is(*table[k].client, "[bob] still here\n")) << "to player " << k;
}

TEST_F(ServerLobby, SilentAndHalfSentConnectionsNeverKeepPlayersOut)
{
    auto silent = raw_client::connect();
    auto half = raw_client::connect();
    ASSERT_NE(silent, nullptr);
    ASSERT_NE(half, nullptr);
    const block join = join_block("halfway");
    ASSERT_EQ(::send(half->fd(), join.data(), 100, 0), 100);

    // Players join while the two strangers still hold their connections open.
    ASSERT_NO_FATAL_FAILURE(seat(table, "alice", "alice"));
    ASSERT_NO_FATAL_FAILURE(seat(table, "bob", "bob"));
    // A connection without a whole first block is given up after a few seconds.
    EXPECT_TRUE(silent->closed_without_answer(10s));
    EXPECT_TRUE(half->closed_without_answer(10s));
    ASSERT_NO_FATAL_FAILURE(seat(table, "carol", "carol"));
}

TEST_F(ServerLobby, ATextLineWithoutItsZeroIsCutToFit)
{
    const std::string name = "fifteen_letters";
    ASSERT_NO_FATAL_FAILURE(seat(table, name, name));
    ASSERT_NO_FATAL_FAILURE(seat(table, "bob", "bob"));
    block endless;
    endless.fill('x');
    endless[0] = '@';
    ASSERT_TRUE(table[0].client->send(endless));
    // The relayed line fills its block: '@', the name in brackets, a blank, the text cut to
    // leave room for its line break, and a zero.
    const std::string relayed = "[" + name + "] " + std::string(254 - 19, 'x') + "\n";
    for (std::size_t k = 0; k < table.size(); k++)
        EXPECT_TRUE(next_text_is(*table[k].client, relayed)) << "to player " << k;
    // The log line is cut to a text line as well: "1:", the name, " : ", the text, the break.
    const std::string logged = "1:" + name + " : " + std::string(254 - 21, 'x') + "\n";
    EXPECT_TRUE(server.wait_log(logged)) << server.log();
}

// A seated player who closes the connection before the game is taken out: the others hear
// who left and get the new list, with the later players moved up one number; the next to
// join takes the next number, and the game starts with four live players.
TEST_F(ServerLobby, APlayerWhoLeavesTheLobbyFreesTheSeatAndTheLaterOnesMoveUp)
{
    for (const std::string name : {"alice", "bob", "carol"})
        ASSERT_NO_FATAL_FAILURE(seat(table, name, name));
    table.erase(table.begin() + 1);  // bob's program ends
    for (std::size_t k = 0; k < table.size(); k++) {
        SCOPED_TRACE(::testing::Message() << "to " << table[k].name);
        EXPECT_TRUE(next_text_is(*table[k].client, "left : player 2 : [bob]\n"));
        auto list = table[k].client->receive();
        ASSERT_TRUE(list);
        EXPECT_TRUE(list_is(*list, int(k), table)) << "carol is player 2 now";
    }
    EXPECT_TRUE(server.wait_log("left : player 2 : [bob]\n"));

    ASSERT_NO_FATAL_FAILURE(seat(table, "dave", "dave"));  // player 3
    ASSERT_NO_FATAL_FAILURE(seat(table, "", "player4"));
    for (std::size_t k = 0; k < table.size(); k++) {
        EXPECT_TRUE(next_text_is(*table[k].client, "Game start\n")) << table[k].name;
        EXPECT_TRUE(table[k].client->receive_kind('C')) << table[k].name;
    }
    // The game waits on none of them: player 1 moves first, and the table answers.
    EXPECT_EQ(server.log().find("lost :"), std::string::npos);
    ASSERT_TRUE(table[2].client->send(text_block("all here")));
    for (std::size_t k = 0; k < table.size(); k++)
        EXPECT_TRUE(next_text_is(*table[k].client, "[dave] all here\n")) << table[k].name;
}

// How often each card byte is in the deck.
std::map<std::uint8_t, int> deck_counts()
{
    std::map<std::uint8_t, int> counts;
    for (std::uint8_t c : deck)
        counts[c]++;
    return counts;
}

TEST_F(ServerLobby, FourthJoinStartsTheGameWithTheFirstTableState)
{
    std::vector<block> first;
    ASSERT_NO_FATAL_FAILURE(seat_four(table, {"alice", "bob", "carol", "dave"}, first));
    EXPECT_TRUE(server.wait_log("Game start\n"));

    auto left = deck_counts();
    for (int k = 0; k < 4; k++) {
        SCOPED_TRACE(::testing::Message() << "player " << k);
        const block& b = first[k];
        EXPECT_EQ(b[1], 0);  // turn
        EXPECT_EQ(b[2], 0);  // flags
        EXPECT_EQ(b[3], 1);  // drawnum
        for (int p = 0; p < 4; p++)
            EXPECT_EQ(b[4 + p], 0) << "place of " << p;
        EXPECT_EQ(b[8], 79);  // draw pile
        EXPECT_EQ(b[9], 1);   // discard pile
        for (int p = 0; p < 4; p++)
            EXPECT_EQ(b[10 + p], 7) << "hand count of " << p;
        EXPECT_GT(b[14], 0x0F) << "the first top card has a colour";
        EXPECT_LE(card::value(b[14]), int(card::drawtwo)) << "the first top card is no wild card";
        EXPECT_LE(card::colour(b[14]), 4);
        for (int i = 15; i < 22; i++)
            left[b[i]]--;
        EXPECT_EQ(b[22], 0) << "the hand ends after 7 cards";
        // Everything but the own hand is the same for everybody.
        EXPECT_TRUE(std::equal(b.begin(), b.begin() + 15, first[0].begin()));
    }
    left[first[0][14]]--;
    for (const auto& [c, count] : left)
        EXPECT_GE(count, 0) << "card " << std::hex << int(c)
                            << " was dealt more often than the deck has it";
}

TEST_F(ServerLobby, ChatIsRelayedDuringTheGame)
{
    std::vector<block> first;
    ASSERT_NO_FATAL_FAILURE(seat_four(table, {"alice", "bob", "carol", "dave"}, first));
    ASSERT_TRUE(table[2].client->send(text_block("good luck")));
    for (std::size_t k = 0; k < table.size(); k++)
        EXPECT_TRUE(next_text_is(*table[k].client, "[carol] good luck\n")) << "to player " << k;
    EXPECT_TRUE(server.wait_log("3:carol : good luck\n")) << server.log();
}

// A quit signal in the lobby or during the game: every player gets the quit block, and the
// server exits with status 0. A quit in the lobby starts no game.
TEST(ServerQuit, SignalSendsTheQuitBlockToEveryPlayerAndExitsCleanly)
{
    struct row {
        int sig;
        int players;
    };
    const row rows[] = {{SIGTERM, 0}, {SIGINT, 2}, {SIGINT, 4}, {SIGTERM, 4}};
    const std::vector<std::string> names = {"alice", "bob", "carol", "dave"};
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::Message()
                     << "signal " << r.sig << " with " << r.players << " players");
        server_process server;
        std::string why;
        ASSERT_TRUE(server.start(why)) << why;
        std::vector<seated> table;
        for (int k = 0; k < r.players; k++)
            ASSERT_NO_FATAL_FAILURE(seat(table, names[k], names[k]));
        if (r.players == 4) {
            for (auto& s : table)
                ASSERT_TRUE(s.client->receive_kind('C').has_value()) << "the game did not start";
        }

        ASSERT_TRUE(server.signal(r.sig));
        for (std::size_t k = 0; k < table.size(); k++) {
            std::vector<block> before;
            auto q = table[k].client->receive_kind('Q', 5s, &before);
            EXPECT_TRUE(q.has_value()) << "player " << k << " got no quit block";
            for (const block& b : before)
                EXPECT_EQ(b[0], '@')
                    << "player " << k << " got a block of kind " << int(b[0]) << " before quitting";
            if (r.players < 4) {
                EXPECT_TRUE(before.empty()) << "player " << k << " heard \"" << text_of(before[0])
                                            << "\" in the lobby before the quit block";
            }
        }
        auto status = server.wait_exit(10s);
        ASSERT_TRUE(status.has_value()) << "the server is still running 10 s after the signal";
        EXPECT_TRUE(status->exited) << "killed by signal " << status->code;
        EXPECT_EQ(status->code, 0);
        EXPECT_EQ(server.output(), "");
        if (r.players < 4) {
            EXPECT_EQ(server.log().find("Game start"), std::string::npos) << server.log();
        }
    }
}

// The addresses in a line "Players join at <host>, port 60001 (<a>, <b>)\n", or nothing when
// the line does not read so.
std::optional<std::vector<std::string>> joinaddresses(const std::string& line)
{
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    const std::string head = "Players join at " + std::string(host) + ", port 60001 (";
    if (line.compare(0, head.size(), head) != 0 || line.size() < head.size() + 2 ||
        line.compare(line.size() - 2, 2, ")\n") != 0)
        return std::nullopt;
    std::vector<std::string> addresses;
    std::string list = line.substr(head.size(), line.size() - head.size() - 2);
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t comma = std::min(list.find(", ", at), list.size());
        addresses.push_back(list.substr(at, comma - at));
        at = comma + 2;
    }
    return addresses;
}

// Whether a connection to the game port at the numeric address is taken within a second.
bool answers(const std::string& address)
{
    addrinfo hints{};
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), "60001", &hints, &found) != 0)
        return false;
    const int fd = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected = fd >= 0 && connect(fd, found->ai_addr, found->ai_addrlen) == 0;
    freeaddrinfo(found);
    if (fd >= 0)
        close(fd);
    return connected;
}

bool loopback(const std::string& address)
{
    return address.rfind("127.", 0) == 0 || address == "::1";
}

// The first line after listening tells players where to join: this machine's name, the port,
// and addresses at which the server answers, loopback only when it has no other.
TEST(ServerStart, SaysWherePlayersJoin)
{
    server_process server;
    std::string why;
    ASSERT_TRUE(server.start(why)) << why;
    const std::string log = server.log();
    const std::size_t start = log.find("Players join at ");
    ASSERT_NE(start, std::string::npos) << log;
    const std::string line = log.substr(start, log.find('\n', start) + 1 - start);
    EXPECT_LT(start, log.find("Waiting for 4 players\n")) << log;
    const auto addresses = joinaddresses(line);
    ASSERT_TRUE(addresses) << line;
    ASSERT_FALSE(addresses->empty()) << line;
    const auto loopbacks = std::count_if(addresses->begin(), addresses->end(), loopback);
    EXPECT_TRUE(loopbacks == 0 || std::size_t(loopbacks) == addresses->size())
        << "loopback beside other addresses: " << line;
    for (const std::string& address : *addresses)
        EXPECT_TRUE(answers(address)) << "nothing answers at " << address << ": " << line;
}

// Another program holds the port: the server says so and ends with status 1, waiting for no
// players.
TEST(ServerStart, APortHeldElsewhereEndsTheServerWithStatusOne)
{
    ASSERT_TRUE(port_free(10s)) << "port 60001 still answers: another server is running";
    // A listener of another program; reusing the address only past the connections of the
    // tests before that wait out their time.
    const int holder = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(holder, 0);
    const int reuse = 1;
    setsockopt(holder, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_port = htons(60001);
    ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&any), sizeof any), 0) << errno;
    ASSERT_EQ(::listen(holder, 1), 0);

    child_process server;
    std::string why;
    ASSERT_TRUE(server.start(server_path, {}, why)) << why;
    const auto status = server.wait_exit(10s);
    close(holder);
    ASSERT_TRUE(status) << "still running 10 s after it could not listen: " << server.log();
    EXPECT_TRUE(status->exited) << "killed by signal " << status->code;
    EXPECT_EQ(status->code, 1);
    EXPECT_NE(server.log().find("Cannot listen on TCP port 60001: another program holds it, so "
                                "nobody can join this table.\n"),
              std::string::npos)
        << server.log();
    EXPECT_EQ(server.log().find("Waiting for 4 players"), std::string::npos) << server.log();
    EXPECT_EQ(server.log().find("Players join at"), std::string::npos) << server.log();
}

}  // namespace
