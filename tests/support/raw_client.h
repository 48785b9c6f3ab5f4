#pragma once
// A player at the protocol level: a plain TCP socket to the game port on loopback that moves
// whole 256-byte blocks. Every read gives up after a time-out, so no test can hang on it.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruktest {

using namespace std::chrono_literals;

constexpr int game_port = 60001;
constexpr std::size_t block_size = 256;
using block = std::array<std::uint8_t, block_size>;

// Blocks as a client writes them, byte by byte and not through the programs' codec: the
// tests that send them check the server's reading against the layout itself, including
// what the codec would never write (a name of more than 15 characters, a missing newline).
block join_block(std::string_view name);  // 'J' and the name, zero-terminated
// The same as our clients add to it: behind the name (cut to 15 bytes), the seat key at 25 and
// the password at 49, each behind its mark.
using seat_key = std::array<std::uint8_t, 16>;
block join_block(std::string_view name, const std::optional<seat_key>& key,
                 std::string_view password = {});
block text_block(std::string_view text);  // '@' text '\n' and a zero
block move_block(std::uint8_t move);      // 'P' and the move byte
block kind_block(char kind);              // that kind byte and zeros

// The text of a '@' block: everything after the kind byte up to the first zero.
std::string text_of(const block& b);

class raw_client {
public:
    // Connects, retrying while the port refuses, for up to patience.
    static std::unique_ptr<raw_client> connect(std::chrono::milliseconds patience = 5s,
                                               int port = game_port);
    // One connection attempt; the socket, or -1.
    static int dial(int port = game_port);
    // Takes over a connected socket.
    static std::unique_ptr<raw_client> adopt(int sock);

    ~raw_client();
    raw_client(const raw_client&) = delete;
    raw_client& operator=(const raw_client&) = delete;

    int fd() const { return sock; }

    bool send(const block& b);
    // Sends the block one byte at a time, pausing after each.
    bool send_slowly(const block& b, std::chrono::microseconds pause);

    // The next whole block, or nothing after limit or when the connection ended.
    std::optional<block> receive(std::chrono::milliseconds limit = 5s);
    // Reads until a block of that kind; the blocks read before it go to skipped if given.
    std::optional<block> receive_kind(char kind, std::chrono::milliseconds limit = 5s,
                                      std::vector<block>* skipped = nullptr);
    // Whether the peer closes the connection within limit without sending anything first.
    bool closed_without_answer(std::chrono::milliseconds limit = 5s);

    // For a caller that polls many sockets: reads what is there without waiting (false when
    // the connection has ended), then hands out the whole blocks collected so far.
    bool fill();
    std::optional<block> take();

private:
    explicit raw_client(int sock) : sock(sock) {}

    int sock = -1;
    bool ended = false;
    std::vector<std::uint8_t> pending;
};

}  // namespace ruktest
