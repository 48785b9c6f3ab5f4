// The host field of the join window as people type it: a host alone on the game's port, a
// port after a colon, an IPv6 address in brackets with or without a port, a bare IPv6
// address as a host; ports that are no port refused; and written back the same way.

#include "client/serveraddress.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct AddressCase {
    const char* what;
    std::string typed;
    std::optional<serveraddress> read;
};

void PrintTo(const AddressCase& c, std::ostream* out)
{
    *out << c.what;
}

class HostField : public ::testing::TestWithParam<AddressCase> {};

TEST_P(HostField, ReadsHostAndPort)
{
    const AddressCase& c = GetParam();
    const std::optional<serveraddress> read = readaddress(c.typed);
    ASSERT_EQ(read.has_value(), c.read.has_value());
    if (!read)
        return;
    EXPECT_EQ(read->host, c.read->host);
    EXPECT_EQ(read->port, c.read->port);
    // Written back, it reads the same.
    const std::optional<serveraddress> again = readaddress(writeaddress(read->host, read->port));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->host, read->host);
    EXPECT_EQ(again->port, read->port);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostField,
    ::testing::Values(AddressCase{"name", "gamebox", serveraddress{"gamebox", 60001}},
                      AddressCase{"name_and_port", "gamebox:60002",
                                  serveraddress{"gamebox", 60002}},
                      AddressCase{"ipv4_and_port", "10.0.0.2:7", serveraddress{"10.0.0.2", 7}},
                      AddressCase{"bare_ipv6", "fe80::1", serveraddress{"fe80::1", 60001}},
                      AddressCase{"loopback_ipv6", "::1", serveraddress{"::1", 60001}},
                      AddressCase{"ipv6_in_brackets", "[::1]", serveraddress{"::1", 60001}},
                      AddressCase{"ipv6_and_port", "[::1]:60003", serveraddress{"::1", 60003}},
                      AddressCase{"highest_port", "h:65535", serveraddress{"h", 65535}},
                      AddressCase{"port_zero", "h:0", std::nullopt},
                      AddressCase{"port_too_high", "h:65536", std::nullopt},
                      AddressCase{"empty_port", "h:", std::nullopt},
                      AddressCase{"port_with_letters", "h:60a", std::nullopt},
                      AddressCase{"negative_port", "h:-1", std::nullopt},
                      AddressCase{"open_bracket", "[::1:60002", std::nullopt},
                      AddressCase{"text_after_bracket", "[::1]x", std::nullopt}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(HostField, WritesThePortOnlyWhenItIsNotTheGamesOwn)
{
    EXPECT_EQ(writeaddress("gamebox", 60001), "gamebox");
    EXPECT_EQ(writeaddress("gamebox", 60002), "gamebox:60002");
    EXPECT_EQ(writeaddress("fe80::1", 60002), "[fe80::1]:60002");
}

}  // namespace
