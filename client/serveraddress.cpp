/*
 * Reads a typed server address into a host and port, and writes one back in the shortest form that
 * reads the same.
 */
#include "serveraddress.h"

#include "program/options.h"

std::optional<serveraddress> readaddress(const std::string& text)
{
    serveraddress read;
    std::string port;
    if (!text.empty() && text[0] == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string::npos)
            return std::nullopt;
        read.host = text.substr(1, close - 1);
        const std::string rest = text.substr(close + 1);
        // "[::1]" gives host ::1 on the default port; "[::1]x" is refused.
        if (!rest.empty() && rest[0] != ':')
            return std::nullopt;
        if (!rest.empty())
            port = rest.substr(1);
        else
            return read;
    } else {
        const std::size_t colon = text.find(':');
        if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos) {
            read.host = text;  // no port, or an IPv6 address without brackets
            return read;
        }
        read.host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    // A non-empty result from takeport means the port text was refused.
    if (!takeport(port, read.port).empty())
        return std::nullopt;
    return read;
}

std::string writeaddress(const std::string& host, int port)
{
    if (port == protocol::port)
        return host;
    // A host with a colon is bracketed, so ("fe80::2", 5000) gives "[fe80::2]:5000".
    const bool six = host.find(':') != std::string::npos;
    return (six ? "[" + host + "]" : host) + ":" + std::to_string(port);
}
