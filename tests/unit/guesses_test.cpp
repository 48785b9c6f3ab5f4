// Wrong passwords per address, with the time the test gives: after five, the address's joins are
// answered one every two seconds, the wait doubling with each wrong one up to a minute, and the
// rest refused and counted; other addresses are answered as ever; ten minutes without a wrong
// one and the address is forgotten. An IPv6 address counts by its /64.

#include "net/NetEndpoint.h"
#include "server/guesses.h"
#include "server/peers.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr bigtime_t second = 1'000'000;

peer ipv4(std::uint8_t last)
{
    peer p;
    p.bytes[10] = p.bytes[11] = 0xFF;
    p.bytes[12] = 192;
    p.bytes[14] = 2;
    p.bytes[15] = last;
    return p;
}

struct Guesses : ::testing::Test {
    std::vector<std::string> logged;
    guesses counted{[this](const char* line) { logged.emplace_back(line); }};
    bigtime_t now = 1000 * second;
};

TEST_F(Guesses, FiveWrongAndTheAddressIsAnsweredOnceEveryWaitThatDoublesToAMinute)
{
    const peer guesser = ipv4(7), player = ipv4(8);
    for (int k = 0; k < guesses::forgiven; k++) {
        EXPECT_TRUE(counted.answer(guesser, now)) << k;
        counted.wrong(guesser, now);
    }
    EXPECT_EQ(logged, std::vector<std::string>{
                          "password guesses from 192.0.2.7: 5 wrong, its joins slowed\n"});
    EXPECT_TRUE(counted.slowed(guesser));

    // Answered one every wait, each wrong password doubling it: 2, 4, 8, 16, 32, 60, 60 s.
    bigtime_t wait = guesses::firstwait;
    for (int k = 0; k < 7; k++) {
        EXPECT_FALSE(counted.answer(guesser, now + wait - 1)) << k;
        EXPECT_TRUE(counted.answer(player, now + wait - 1)) << "another address, as ever";
        now += wait;
        EXPECT_TRUE(counted.answer(guesser, now)) << k;
        EXPECT_FALSE(counted.answer(guesser, now)) << "one answer a wait";
        counted.wrong(guesser, now);
        wait = std::min(2 * wait, guesses::longestwait);
    }
    EXPECT_EQ(wait, guesses::longestwait);
    EXPECT_EQ(logged.size(), 1u) << "slowed, told once";

    // Forgotten ten minutes after its last wrong password, with what it was refused.
    counted.forget(now + guesses::memory - second);
    EXPECT_TRUE(counted.slowed(guesser));
    counted.forget(now + guesses::memory);
    EXPECT_FALSE(counted.slowed(guesser));
    EXPECT_EQ(logged.back(),
              "password guesses from 192.0.2.7: no longer slowed, 14 joins refused\n");
    EXPECT_TRUE(counted.answer(guesser, now + guesses::memory));
}

TEST_F(Guesses, AGuesserWithManyAddressesPushesOutItsOwnOldest)
{
    for (std::size_t k = 0; k <= guesses::remembered; k++) {
        peer p = ipv4(0);
        p.bytes[13] = std::uint8_t(k >> 8);
        p.bytes[15] = std::uint8_t(k);
        for (int n = 0; n < guesses::forgiven; n++)
            counted.wrong(p, now + bigtime_t(k));
    }
    peer first = ipv4(0);
    EXPECT_FALSE(counted.slowed(first)) << "the oldest is gone";
    peer last = ipv4(0);
    last.bytes[13] = std::uint8_t(guesses::remembered >> 8);
    last.bytes[15] = std::uint8_t(guesses::remembered);
    EXPECT_TRUE(counted.slowed(last));
}

TEST(Peers, AreAnIPv4AddressOrAnIPv6Slash64)
{
    EXPECT_EQ(ipv4(7).text(), "192.0.2.7");
    peer six;
    inet_pton(AF_INET6, "2001:db8:1:2::", six.bytes.data());
    EXPECT_EQ(six.text(), "2001:db8:1:2::/64");

    // A real connection from 127.0.0.2, and one from ::1 where the system has IPv6.
    BNetEndpoint listener;
    ASSERT_EQ(listener.Bind(0), B_OK);
    ASSERT_EQ(listener.Listen(4), B_OK);
    const auto from = [&](int family, const char* source) -> std::string {
        const int fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return "";
        sockaddr_storage here{}, there{};
        socklen_t length = 0;
        if (family == AF_INET) {
            auto* a = reinterpret_cast<sockaddr_in*>(&here);
            a->sin_family = AF_INET;
            inet_pton(AF_INET, source, &a->sin_addr);
            auto* b = reinterpret_cast<sockaddr_in*>(&there);
            *b = *a;
            inet_pton(AF_INET, "127.0.0.1", &b->sin_addr);
            b->sin_port = htons(std::uint16_t(listener.LocalPort()));
            length = sizeof(sockaddr_in);
        } else {
            auto* a = reinterpret_cast<sockaddr_in6*>(&here);
            a->sin6_family = AF_INET6;
            inet_pton(AF_INET6, source, &a->sin6_addr);
            auto* b = reinterpret_cast<sockaddr_in6*>(&there);
            *b = *a;
            b->sin6_port = htons(std::uint16_t(listener.LocalPort()));
            length = sizeof(sockaddr_in6);
        }
        std::string shown;
        if (bind(fd, reinterpret_cast<sockaddr*>(&here), length) == 0 &&
            connect(fd, reinterpret_cast<sockaddr*>(&there), length) == 0) {
            std::unique_ptr<BNetEndpoint> accepted(listener.Accept(1000));
            if (accepted)
                shown = peerof(*accepted).text();
        }
        close(fd);
        return shown;
    };
    EXPECT_EQ(from(AF_INET, "127.0.0.2"), "127.0.0.2");
    const std::string loopback6 = from(AF_INET6, "::1");
    EXPECT_TRUE(loopback6.empty() || loopback6 == "::/64") << loopback6;
}

}  // namespace
