// Tables on ports of their own, a turn clock and a table left empty, on the real ruk_server:
// two servers on two ports each seat their own players, raw and real; a player who never moves
// under "-c2" has its moves made for it, is stood in for by the computer after three timeouts
// in a row and is back with its first move, not with a chat line; a table whose players have
// all gone stops after its game and starts again when one comes back.

#include "child_process.h"
#include "playing_table.h"
#include "seed.h"

#include <gtest/gtest.h>

using namespace ruktest;

namespace {

const std::vector<std::string> names = {"north", "east", "south", "west"};
constexpr int players = 4;
constexpr int otherport = 60002;

std::string notice(const std::string& what, int k)
{
    return what + " : player " + std::to_string(k + 1) + " : [" + names[k] + "]\n";
}

// Joins a raw player under the name at the port, and reads the number it is told.
std::unique_ptr<raw_client> join(int port, const std::string& name, const std::string& told)
{
    auto c = raw_client::connect(5s, port);
    if (c == nullptr || !c->send(join_block(name)))
        return nullptr;
    EXPECT_TRUE(next_text_is(*c, told)) << name << " at port " << port;
    return c;
}

TEST(TablesOnTwoPorts, EachServerSeatsItsOwnPlayers)
{
    server_process first;
    server_process second;
    second.port = otherport;
    std::string why;
    ASSERT_TRUE(first.start(why)) << why;
    ASSERT_TRUE(second.start(why)) << why;
    EXPECT_NE(first.log().find(", port 60001"), std::string::npos) << first.log();
    EXPECT_NE(second.log().find(", port 60002"), std::string::npos) << second.log();

    auto anna = join(60001, "anna", "you are player 1\n");
    auto bert = join(otherport, "bert", "you are player 1\n");
    ASSERT_NE(anna, nullptr);
    ASSERT_NE(bert, nullptr);

    // The real clients, with the port in the next argument and in the same one.
    child_process computer;
    child_process person;
    ASSERT_TRUE(computer.start(client_ai_path, {"-nbot", "-p", "60002"}, why)) << why;
    ASSERT_TRUE(second.wait_log("join : player 2 : [bot]\n", 10s)) << second.log();
    ASSERT_TRUE(person.start(client_path, {"-ncarl", "-p60002"}, why)) << why;
    ASSERT_TRUE(second.wait_log("join : player 3 : [carl]\n", 10s)) << second.log();
    ASSERT_TRUE(first.wait_log("join : player 1 : [anna]\n")) << first.log();
    EXPECT_EQ(first.log().find("bot"), std::string::npos) << first.log();
    EXPECT_EQ(first.log().find("carl"), std::string::npos) << first.log();
    EXPECT_EQ(second.log().find("anna"), std::string::npos) << second.log();
}

TEST(TablesOnTwoPorts, APortThatIsNoPortIsRefused)
{
    const char* const programs[] = {server_path, client_path, client_ai_path};
    for (const char* program : programs) {
        for (const char* port : {"-p0", "-p65536", "-pgamebox"}) {
            child_process refused;
            std::string why;
            ASSERT_TRUE(refused.start(program, {port}, why)) << why;
            auto ended = refused.wait_exit(10s);
            ASSERT_TRUE(ended.has_value()) << program << " " << port;
            EXPECT_TRUE(ended->exited && ended->code == 2) << program << " " << port;
            EXPECT_NE(refused.log().find(" is not a number from 1 to 65535."), std::string::npos)
                << refused.log();
        }
    }
}

class QuietPlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.args = {"-c2"};
        std::string why;
        ASSERT_TRUE(server.start(why)) << why;
    }

    server_process server;
};

TEST_F(QuietPlayer, HasItsMovesMadeThenTheComputerStandsInUntilItMovesAgain)
{
    playing_table table(fresh_seed());
    const int quiet = 2;
    table.autoplay[quiet] = false;
    ASSERT_NO_FATAL_FAILURE(table.seat(names));
    EXPECT_TRUE(server.wait_log("Game start\nturn clock : 2 s\n")) << server.log();

    // Its time runs out: everybody hears it, itself too, and the game goes on.
    const std::string timeout = notice("timeout", quiet);
    ASSERT_TRUE(others_told(table, -1, timeout, 60s)) << server.log();
    EXPECT_TRUE(server.wait_log(timeout));

    // Three in a row, and the computer plays the seat; the player is still connected.
    const std::string computer = notice("computer", quiet);
    ASSERT_TRUE(others_told(table, -1, computer, 60s)) << server.log();
    EXPECT_EQ(count_line(table.lines[0], timeout), 3u);
    const long before = table.tables;
    ASSERT_TRUE(play_until(
        table, [&] { return table.tables > before + 8 * players || table.over(); }, 60s));
    EXPECT_EQ(count_line(table.lines[0], timeout), 3u) << "a timeout while the computer plays";

    // A line of its own leaves the computer there; its first move brings it back.
    const std::string back = notice("back", quiet);
    ASSERT_TRUE(table.seats[quiet].client->send(text_block("sorry")));
    ASSERT_TRUE(others_told(table, -1, "[south] sorry\n", 10s)) << server.log();
    EXPECT_EQ(count_line(table.lines[0], back), 0u) << "a chat line took the seat back";
    table.autoplay[quiet] = true;  // it moves as soon as its turn comes, before the computer
    ASSERT_TRUE(others_told(table, -1, back, 30s)) << server.log();
    EXPECT_TRUE(server.wait_log(back)) << server.log();
}

TEST(EmptyTable, StopsAfterItsGameAndStartsAgainWhenAPlayerComesBack)
{
    server_process server;
    // Sped up a hundred times; the computer sits in for a lost seat after a second's passes.
    server.environment = {"RUK_SNOOZE_DIVISOR=100"};
    server.args = {"-t1", "-lrandom"};
    std::string why;
    ASSERT_TRUE(server.start(why)) << why;
    {
        playing_table table(fresh_seed());
        ASSERT_NO_FATAL_FAILURE(table.seat(names));
    }  // every player's program ends
    ASSERT_TRUE(server.wait_log(notice("computer", 3), 10s)) << server.log();
    ASSERT_TRUE(server.wait_log("Game over\n", 120s)) << server.log();
    ASSERT_TRUE(server.wait_log("the table is empty\n", 10s)) << server.log();
    const std::size_t empty = server.log().find("the table is empty\n");
    EXPECT_EQ(server.log().find("Game start", empty), std::string::npos) << server.log();

    auto north = join(60001, "north", "you are player 1\n");
    ASSERT_NE(north, nullptr);
    ASSERT_TRUE(server.wait_log(notice("back", 0) + "Game start\n", 10s)) << server.log();
    EXPECT_EQ(server.log().find("the table is empty\n", empty + 1), std::string::npos)
        << "told once";
}

}  // namespace
