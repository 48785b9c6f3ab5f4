// Clients whose server cannot be reached: they say why in their log, print the error line
// once, try again every 2 seconds and join once the server answers; a headless computer
// player gives up after its minute. Host names longer than the 15 bytes of a player name. A
// server whose port is taken says so in its log.

#include "child_process.h"
#include "raw_server.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <thread>

#include <unistd.h>

using namespace ruktest;

namespace {

// The environment that divides the programs' pauses by a hundred, so the headless computer
// player's minute of retries runs out well within the 30 s wait below.
const std::string faster = "RUK_SNOOZE_DIVISOR=100";

// Waits up to 10 s for the program to end, then expects a normal exit with the given code; callers
// wrap it in ASSERT_NO_FATAL_FAILURE because an ASSERT here only returns from this helper.
void expect_exit(child_process& program, int code)
{
    auto status = program.wait_exit(10s);
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, code);
}

TEST(Reach, AClientStartedBeforeItsServerJoinsOnceItAnswers)
{
    // The port must be free first, or a server left from an earlier test would answer the client
    // at once.
    ASSERT_TRUE(port_free(10s));
    for (const char* program : {client_path, client_ai_path}) {
        SCOPED_TRACE(program);
        child_process client;
        std::string why;
        // "-n" gives the player name, here "early", as the server's join line shows.
        ASSERT_TRUE(client.start(program, {"-nearly"}, why)) << why;
        ASSERT_TRUE(client.wait_log("nothing answers on port 60001"));
        std::this_thread::sleep_for(3s);  // the server comes 3 seconds later

        server_process server;
        ASSERT_TRUE(server.start(why)) << why;
        EXPECT_TRUE(server.wait_log("join : player 1 : [early]\n"));
        EXPECT_TRUE(client.wait_log("you are player 1\n"));
        // Tried at least twice, told once.
        EXPECT_EQ(client.output(), "error : BNetEndpoint : Connect()\n");

        // Once its server stops, each client is expected to end with code 0.
        ASSERT_TRUE(server.signal(SIGINT));
        ASSERT_NO_FATAL_FAILURE(expect_exit(client, 0));
    }
}

TEST(Reach, AHostThatDoesNotResolveIsNamedWithItsReason)
{
    child_process client;
    std::string why;
    // A name under .invalid never resolves, so the reason given is "no such host".
    ASSERT_TRUE(client.start(client_path, {"-snosuch.invalid"}, why)) << why;
    EXPECT_TRUE(client.wait_log("Cannot reach the server at nosuch.invalid, port 60001: no such "
                                "host. Trying again every 2 seconds.\n"));
    EXPECT_EQ(client.output(), "error : BNetEndpoint : Connect()\n");
}

// The minute is counted in the programs' pauses, which the divisor shortens.
TEST(Reach, AHeadlessComputerPlayerGivesUpAndThePersonsClientDoesNot)
{
    ASSERT_TRUE(port_free(10s));
    child_process computer;
    child_process person;
    computer.environment = person.environment = {faster};
    std::string why;
    ASSERT_TRUE(computer.start(client_ai_path, {}, why)) << why;
    ASSERT_TRUE(person.start(client_path, {}, why)) << why;
    // With the divisor, the minute of 2-second retries ends long before 30 s; exit code 1 marks
    // giving up.
    auto status = computer.wait_exit(30s);
    ASSERT_TRUE(status) << "the computer player never gave up";
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 1);
    EXPECT_TRUE(computer.wait_log(
        "Gave up: no server answered at 127.0.0.1, port 60001, within 60 seconds.\n", 0ms));
    // A wait of 0 ms only looks: no status means the person's client is still running after the
    // computer player has given up.
    EXPECT_FALSE(person.wait_exit(0ms)) << "the person's client gave up";
    EXPECT_FALSE(person.wait_log("Gave up", 0ms));
}

TEST(Reach, AServerWhosePortIsTakenSaysSoInItsLog)
{
    ASSERT_TRUE(port_free(10s));
    // The occupant holds port 60001 before the server starts, so both Bind() and Listen() fail and
    // each prints its error line.
    raw_server occupant;
    ASSERT_TRUE(occupant.listening());
    child_process server;
    std::string why;
    ASSERT_TRUE(server.start(server_path, {}, why)) << why;
    EXPECT_TRUE(server.wait_log("Cannot listen on TCP port 60001: another program holds it, so "
                                "nobody can join this table.\n"));
    EXPECT_EQ(server.output(), "error : BNetEndpoint : Bind()\nerror : BNetEndpoint : Listen()\n");
}

// A hosts file that a program run by start() sees as /etc/hosts, in a mount namespace of its
// own.
struct hosts_file {
    // mkdtemp replaces the six X in place; if it fails, the folder keeps the template and no hosts
    // file is written.
    std::string folder = "/tmp/ruk-hosts-XXXXXX";

    explicit hosts_file(const std::string& text)
    {
        if (mkdtemp(folder.data()) != nullptr)
            std::ofstream(folder + "/hosts") << text;
    }
    ~hosts_file() { std::filesystem::remove_all(folder); }

    bool start(child_process& program, const char* path, const std::vector<std::string>& args,
               std::string& why) const
    {
        // The bind mount covers /etc/hosts only inside the namespace that unshare --mount makes;
        // exec puts the program in place of sh, so its exit code is the program's.
        std::string command = "mount --bind " + folder + "/hosts /etc/hosts && exec " + path;
        for (const std::string& arg : args)
            command += " '" + arg + "'";
        return program.start("/usr/bin/unshare", {"--mount", "sh", "-c", command}, why);
    }
};

struct LongHostCase {
    const char* what;
    const char* hosts;
    const char* host;
};

// Lets googletest name each case by its what text.
void PrintTo(const LongHostCase& c, std::ostream* out)
{
    *out << c.what;
}

class LongHost : public ::testing::TestWithParam<LongHostCase> {};

TEST_P(LongHost, Joins)
{
    // Mounting, even in a namespace of its own, needs root, so without root or unshare the case is
    // skipped.
    if (geteuid() != 0 || access("/usr/bin/unshare", X_OK) != 0)
        GTEST_SKIP() << "a hosts file of its own needs root and unshare";
    const LongHostCase& c = GetParam();
    std::string why;
    server_process server;
    ASSERT_TRUE(server.start(why)) << why;
    const hosts_file hosts(c.hosts);
    child_process client;
    ASSERT_TRUE(hosts.start(client, client_path, {"-nfar", std::string("-s") + c.host}, why))
        << why;
    EXPECT_TRUE(server.wait_log("join : player 1 : [far]\n")) << client.log();
    // A host that resolves prints no error line, even when it is longer than a player name or has
    // only an IPv6 address.
    EXPECT_EQ(client.output(), "");
    ASSERT_TRUE(server.signal(SIGINT));
    ASSERT_NO_FATAL_FAILURE(expect_exit(client, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongHost,
    ::testing::Values(LongHostCase{"name_of_21_bytes", "127.0.0.1 annas-laptop.home.lan\n",
                                   "annas-laptop.home.lan"},
                      LongHostCase{"name_with_only_an_ipv6_address", "::1 gamebox-v6.home.lan\n",
                                   "gamebox-v6.home.lan"},
                      LongHostCase{"ipv6_address", "", "::1"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
