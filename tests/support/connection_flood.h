#pragma once
// A flood of connections at the server's port: two threads connect and close as fast as
// loopback lets them, without waiting for the connection, so that what the server cannot
// take at once fills the kernel's queue.

#include "raw_client.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace ruktest {

class connection_flood {
public:
    connection_flood() : a([this] { flood(); }), b([this] { flood(); }) {}
    ~connection_flood() { end(); }

    // Stops both threads and waits for them.
    void end()
    {
        stop = true;
        if (a.joinable())
            a.join();
        if (b.joinable())
            b.join();
    }

    std::atomic<long> connects{0};

private:
    void flood()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(game_port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        while (!stop) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0)
                continue;
            ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
            ::close(fd);
            connects++;
        }
    }

    std::atomic<bool> stop{false};
    std::thread a, b;
};

}  // namespace ruktest
