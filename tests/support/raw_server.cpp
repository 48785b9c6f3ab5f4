/*
 * Opens a listening socket on loopback whose accepted connections become raw_clients, and writes
 * the server's blocks through the programs' protocol codec so a test can play the server. Any
 * failure in the constructor leaves sock at -1, and accept then returns nothing.
 */
#include "raw_server.h"

#include "game/protocol.h"

#include <algorithm>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ruktest {

raw_server::raw_server(int port)
{
    sock = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (sock < 0)
        return;
    int one = 1;
    // SO_REUSEADDR lets a port that an earlier test left in TIME_WAIT be bound again at once.
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(sock, 16) != 0 ||
        getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(sock);
        sock = -1;
        return;
    }
    bound = ntohs(address.sin_port);
}

raw_server::~raw_server()
{
    if (sock >= 0)
        close(sock);
}

std::unique_ptr<raw_client> raw_server::accept(std::chrono::milliseconds limit)
{
    if (sock < 0)
        return nullptr;
    pollfd p{sock, POLLIN, 0};
    if (::poll(&p, 1, int(limit.count())) <= 0)
        return nullptr;
    // SOCK_CLOEXEC keeps the accepted socket out of any child process a test starts.
    int fd = accept4(sock, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return nullptr;
    return raw_client::adopt(fd);
}

namespace {

// A block of the codec's as the raw peers keep it.
block raw(protocol::constblock written)
{
    block b;
    std::copy(written.begin(), written.end(), b.begin());
    return b;
}

}  // namespace

block list_block(int me, const std::vector<std::string>& names)
{
    protocol::playerlist list;
    list.myno = me;
    list.players = int(names.size());
    // At most maxplayers names are copied, each cut to namesize - 1 characters, while players
    // keeps the full count of names given.
    for (int k = 0; k < int(names.size()) && k < protocol::maxplayers; k++)
        names[std::size_t(k)].copy(list.name[k], protocol::namesize - 1);
    char written[protocol::blocksize];
    protocol::writelist(written, list);
    return raw(written);
}

block quit_block()
{
    char written[protocol::blocksize];
    protocol::writequit(written);
    return raw(written);
}

block table_block(int turn, std::uint8_t flags, int drawnum, std::uint8_t top,
                  const std::vector<std::uint8_t>& hand)
{
    protocol::tablestate table;
    table.turn = std::int8_t(turn);
    table.flags = flags;
    table.drawnum = std::int8_t(drawnum);
    table.drawcount = 60;
    table.discardcount = 20;
    table.handcount[0] = std::uint8_t(hand.size());
    table.handcount[1] = table.handcount[2] = table.handcount[3] = 7;
    table.top = top;
    // handcount[0] takes the full hand size, but only up to handsize cards are copied into the
    // hand.
    std::copy_n(hand.begin(), std::min<std::size_t>(hand.size(), protocol::handsize), table.hand);
    char written[protocol::blocksize];
    protocol::writetable(written, table, protocol::maxplayers, 0);
    return raw(written);
}

}  // namespace ruktest
