#pragma once
// Where a connection comes from, as the door counts it: an IPv4 address, or the /64 of an IPv6
// address, which is what one home or one host is given and so what one guesser holds.

#include "net/NetEndpoint.h"

#include <array>
#include <cstdint>
#include <string>

struct peer {
    // IPv4 as IPv6 maps it (::ffff:a.b.c.d), IPv6 with all but its first 64 bits zero.
    std::array<std::uint8_t, 16> bytes{};

    auto operator<=>(const peer&) const = default;
    // "192.0.2.7", or "2001:db8:1:2::/64".
    std::string text() const;
};

// The peer of a connection; all zeros when the system cannot tell.
peer peerof(const BNetEndpoint& connection);
