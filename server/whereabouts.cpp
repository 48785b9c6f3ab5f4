/*
 * Finds the addresses of this machine's interfaces that another machine could reach, and builds
 * the join line from them and the host name.
 */
#include "whereabouts.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

// The address as text, and whether it is loopback; false for no address of IPv4 or IPv6 that
// another machine could reach.
bool addressof(const sockaddr* a, std::string& text, bool& loopback)
{
    // Sized for the longest IPv6 text, which also holds any IPv4 text.
    char buffer[INET6_ADDRSTRLEN] = {};
    if (a->sa_family == AF_INET) {
        const in_addr& v4 = reinterpret_cast<const sockaddr_in*>(a)->sin_addr;
        loopback = (ntohl(v4.s_addr) >> 24) == 127;
        inet_ntop(AF_INET, &v4, buffer, sizeof buffer);
    } else if (a->sa_family == AF_INET6) {
        const in6_addr& v6 = reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr;
        if (IN6_IS_ADDR_LINKLOCAL(&v6))
            return false;
        loopback = IN6_IS_ADDR_LOOPBACK(&v6);
        inet_ntop(AF_INET6, &v6, buffer, sizeof buffer);
    } else {
        // Any family other than IPv4 and IPv6 gives no address.
        return false;
    }
    text = buffer;
    return true;
}

}  // namespace

std::vector<std::string> reachableaddresses()
{
    std::vector<std::string> others[2], loopbacks;  // others by family: IPv4, IPv6
    ifaddrs* all = nullptr;
    // With no interface list there are no addresses, and the join line then has no parenthesis.
    if (getifaddrs(&all) != 0)
        return {};
    for (const ifaddrs* i = all; i != nullptr; i = i->ifa_next) {
        std::string text;
        bool loopback = false;
        if (i->ifa_addr == nullptr || (i->ifa_flags & IFF_UP) == 0 ||
            !addressof(i->ifa_addr, text, loopback))
            continue;
        std::vector<std::string>& list =
            loopback ? loopbacks : others[i->ifa_addr->sa_family == AF_INET ? 0 : 1];
        // An address seen more than once is kept once, in the order it was first seen.
        if (std::find(list.begin(), list.end(), text) == list.end())
            list.push_back(text);
    }
    freeifaddrs(all);
    // IPv4 addresses come first, then IPv6; loopbacks are returned only when neither list has one.
    std::vector<std::string> found = others[0];
    found.insert(found.end(), others[1].begin(), others[1].end());
    return found.empty() ? loopbacks : found;
}

std::string joinline(int port)
{
    char host[256] = {};
    // Passing one byte less than the zeroed buffer keeps its last byte 0, so the name stays
    // terminated even if it is cut.
    if (gethostname(host, sizeof host - 1) != 0 || host[0] == 0)
        std::snprintf(host, sizeof host, "this machine");
    std::string line = std::string("Players join at ") + host + ", port " + std::to_string(port);
    const std::vector<std::string> addresses = reachableaddresses();
    for (std::size_t k = 0; k < addresses.size(); k++)
        line += (k == 0 ? " (" : ", ") + addresses[k];
    // The closing parenthesis goes only where the first address opened one.
    return line + (addresses.empty() ? "\n" : ")\n");
}
