// The server announces its table through Avahi: a private D-Bus and avahi-daemon in a
// network namespace of the test's own see the service _ruk._tcp on port 60001, its TXT record
// follows the seats and the game and says whether the table is private, and the announcement
// goes with the server. Without a daemon
// the server says so once and plays as before.

#include "child_process.h"
#include "private_avahi.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace ruktest;

namespace {

const std::string ruk = "_ruk._tcp";

TEST(Announce, TheTableFollowsItsSeatsAndItsGameAndGoesWithTheServer)
{
    private_avahi avahi;
    if (!avahi.ready())
        GTEST_SKIP() << avahi.why();
    std::string why;
    child_process server;
    ASSERT_TRUE(avahi.start(server, server_path, {}, why)) << why;
    std::string seen;
    EXPECT_TRUE(avahi.wait_browse(ruk, {";60001;", "\"seats=0\"", "\"playing=no\""}, 10s, &seen))
        << seen;

    child_process players[4];
    ASSERT_TRUE(avahi.start(players[0], client_ai_path, {"-nfirst"}, why)) << why;
    EXPECT_TRUE(avahi.wait_browse(ruk, {"\"seats=1\"", "\"playing=no\""}, 10s, &seen)) << seen;
    for (int k = 1; k < 4; k++)
        ASSERT_TRUE(avahi.start(players[k], client_ai_path, {"-nmore"}, why)) << why;
    EXPECT_TRUE(avahi.wait_browse(ruk, {"\"seats=4\"", "\"playing=yes\""}, 10s, &seen)) << seen;
    EXPECT_FALSE(server.wait_log("No Avahi daemon", 0ms)) << server.log();

    ASSERT_TRUE(server.signal(SIGINT));
    ASSERT_TRUE(server.wait_exit(10s));
    EXPECT_TRUE(avahi.wait_gone(ruk, 10s)) << avahi.browse(ruk);
}

TEST(Announce, APrivateTableSaysSoAndAnOpenOneSaysNothing)
{
    private_avahi avahi;
    if (!avahi.ready())
        GTEST_SKIP() << avahi.why();
    std::string why;
    child_process server;
    ASSERT_TRUE(avahi.start(server, server_path, {"-Psecret"}, why)) << why;
    std::string seen;
    EXPECT_TRUE(avahi.wait_browse(ruk, {"\"seats=0\"", "\"private=yes\""}, 10s, &seen)) << seen;
    child_process player;
    ASSERT_TRUE(avahi.start(player, client_ai_path, {"-nfirst", "-Psecret"}, why)) << why;
    EXPECT_TRUE(avahi.wait_browse(ruk, {"\"seats=1\"", "\"private=yes\""}, 10s, &seen)) << seen;
    ASSERT_TRUE(server.signal(SIGINT));
    ASSERT_TRUE(server.wait_exit(10s));
    ASSERT_TRUE(avahi.wait_gone(ruk, 10s));

    child_process open;
    ASSERT_TRUE(avahi.start(open, server_path, {}, why)) << why;
    ASSERT_TRUE(avahi.wait_browse(ruk, {"\"seats=0\""}, 10s, &seen)) << seen;
    EXPECT_EQ(seen.find("private"), std::string::npos) << seen;
    ASSERT_TRUE(open.signal(SIGINT));
    ASSERT_TRUE(open.wait_exit(10s));
}

TEST(Announce, WithoutADaemonTheServerSaysSoOnceAndSeatsPlayers)
{
    std::string why;
    server_process server;
    ASSERT_TRUE(server.start(why)) << why;
    EXPECT_TRUE(server.wait_log(
        "No Avahi daemon answers: this table is not announced on the local network.\n"));
    child_process player;
    ASSERT_TRUE(player.start(client_ai_path, {"-nalone"}, why)) << why;
    EXPECT_TRUE(server.wait_log("join : player 1 : [alone]\n"));
    const std::string log = server.log();
    EXPECT_EQ(log.find("No Avahi"), log.rfind("No Avahi")) << "said more than once: " << log;
    ASSERT_TRUE(server.signal(SIGINT));
    ASSERT_TRUE(server.wait_exit(10s));
}

}  // namespace
