/*
 * Reduces a connection's remote address to the 16-byte peer key: IPv4 in its mapped form, IPv6 cut
 * to its /64. It also turns a key back into text for the log.
 */
#include "peers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace {

// The first ten bytes zero and two of 0xFF: an IPv4 address as IPv6 maps it.
bool mapsipv4(const std::array<std::uint8_t, 16>& bytes)
{
    static constexpr std::uint8_t prefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    return std::memcmp(bytes.data(), prefix, sizeof prefix) == 0;
}

constexpr std::size_t prefixbytes = 8;  // an IPv6 /64

}  // namespace

peer peerof(const BNetEndpoint& connection)
{
    peer from;
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // When getpeername fails, the peer stays all zeros, so every such connection shares one key.
    if (getpeername(connection.Socket(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return from;
    if (address.ss_family == AF_INET) {
        const auto* four = reinterpret_cast<const sockaddr_in*>(&address);
        // Written as ::ffff:a.b.c.d, a plain IPv4 connection and an IPv4-mapped IPv6 connection
        // from the same address become one peer.
        from.bytes[10] = from.bytes[11] = 0xFF;
        std::memcpy(&from.bytes[12], &four->sin_addr, 4);
    } else if (address.ss_family == AF_INET6) {
        const auto* six = reinterpret_cast<const sockaddr_in6*>(&address);
        std::memcpy(from.bytes.data(), &six->sin6_addr, 16);
        // A mapped IPv4 address is kept whole; only a true IPv6 address loses its last 8 bytes.
        if (!mapsipv4(from.bytes))
            std::memset(&from.bytes[prefixbytes], 0, 16 - prefixbytes);
    }
    return from;
}

std::string peer::text() const
{
    char shown[INET6_ADDRSTRLEN] = {};
    if (mapsipv4(bytes)) {
        inet_ntop(AF_INET, &bytes[12], shown, sizeof shown);
        return shown;
    }
    inet_ntop(AF_INET6, bytes.data(), shown, sizeof shown);
    // An IPv6 key holds only its prefix, so its text carries /64.
    return std::string(shown) + "/64";
}
