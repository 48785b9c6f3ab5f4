#pragma once
// A scripted server: a plain listening socket on loopback whose connections are raw_clients,
// so that a test plays the server's part block by block.

#include "raw_client.h"

namespace ruktest {

class raw_server {
public:
    // Listens on the port (0: any free port); port() tells which. Check listening().
    explicit raw_server(int port = game_port);
    ~raw_server();
    raw_server(const raw_server&) = delete;
    raw_server& operator=(const raw_server&) = delete;

    bool listening() const { return sock >= 0; }
    int port() const { return bound; }

    // The next connection, or nothing after limit.
    std::unique_ptr<raw_client> accept(std::chrono::milliseconds limit = 5s);

private:
    int sock = -1;
    int bound = -1;
};

// The blocks a server writes, written by the programs' own codec.
block list_block(int me, const std::vector<std::string>& names);  // 'J' player list
block quit_block();                                               // 'Q'
// 'C' for four players as player 0 sees it: 60 cards to draw, 20 discarded, seven cards in
// each other hand, and hand as player 0's own.
block table_block(int turn, std::uint8_t flags, int drawnum, std::uint8_t top,
                  const std::vector<std::uint8_t>& hand);

}  // namespace ruktest
