#include "raw_server.h"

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
    int fd = accept4(sock, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return nullptr;
    return raw_client::adopt(fd);
}

block list_block(int me, const std::vector<std::string>& names)
{
    block b{};
    b[0] = 'J';
    b[1] = std::uint8_t(me);
    b[2] = std::uint8_t(names.size());
    for (std::size_t k = 0; k < names.size() && 3 + 16 * (k + 1) <= block_size; k++)
        std::copy_n(names[k].begin(), std::min<std::size_t>(names[k].size(), 16), b.begin() + 3 + 16 * long(k));
    return b;
}

block quit_block()
{
    return kind_block('Q');
}

block table_block(int turn, std::uint8_t flags, int drawnum, std::uint8_t top,
                  const std::vector<std::uint8_t>& hand)
{
    block b{};
    b[0] = 'C';
    b[1] = std::uint8_t(turn);
    b[2] = flags;
    b[3] = std::uint8_t(drawnum);
    b[8] = 60;  // drawcount
    b[9] = 20;  // discardcount
    b[10] = std::uint8_t(hand.size());
    b[11] = b[12] = b[13] = 7;
    b[14] = top;
    std::copy(hand.begin(), hand.end(), b.begin() + 15);
    return b;
}

}  // namespace ruktest
