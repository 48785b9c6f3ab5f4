/*
 * Builds client-side blocks by hand and drives one loopback TCP connection that moves whole
 * 256-byte blocks. Incoming bytes pass through fill, which drains the socket without waiting into
 * pending, and take, which cuts one block off the front of pending. receive, receive_kind and
 * closed_without_answer wait with poll between those two steps until a deadline. The ended flag,
 * once set by fill, stops all further reading.
 */
#include "raw_client.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ruktest {

block join_block(std::string_view name)
{
    block b{};
    b[0] = 'J';
    // At most block_size - 2 = 254 name bytes go to 1..254, so byte 255 stays zero; a 300-byte
    // name keeps its first 254.
    std::copy_n(name.begin(), std::min(name.size(), block_size - 2), b.begin() + 1);
    return b;
}

block join_block(std::string_view name, const std::optional<seat_key>& key,
                 std::string_view password)
{
    // With the name cut to 15, bytes 1..15 hold it and byte 16 stays zero; the key's mark fills
    // 17..24 and the key 25..40, the password's mark 41..48 and the password 49..111.
    block b = join_block(name.substr(0, 15));
    if (key) {
        // copy_n of 8 takes the mark's characters and not the literal's terminating zero.
        std::copy_n("\x7Fruk-key", 8, b.begin() + 17);
        std::copy(key->begin(), key->end(), b.begin() + 25);
    }
    if (!password.empty()) {
        std::copy_n("\x7Fruk-pwd", 8, b.begin() + 41);
        std::copy_n(password.begin(), std::min<std::size_t>(password.size(), 63), b.begin() + 49);
    }
    return b;
}

block text_block(std::string_view text)
{
    block b{};
    b[0] = '@';
    // Capping at 253 keeps the newline at 1 + n ≤ 254 and the last byte zero: a 300-byte text
    // gives 253 bytes, '\n' at 254, zero at 255.
    const std::size_t n = std::min(text.size(), block_size - 3);
    std::copy_n(text.begin(), n, b.begin() + 1);
    b[1 + n] = '\n';
    return b;
}

block move_block(std::uint8_t move)
{
    block b{};
    b[0] = 'P';
    b[1] = move;
    return b;
}

block kind_block(char kind)
{
    block b{};
    b[0] = std::uint8_t(kind);
    return b;
}

std::string text_of(const block& b)
{
    // Without a zero after the kind byte, the text runs to the block's end, 255 bytes.
    auto end = std::find(b.begin() + 1, b.end(), 0);
    return std::string(b.begin() + 1, end);
}

int raw_client::dial(int port)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Tries at least once even with zero patience, then every 50 ms until the deadline.
std::unique_ptr<raw_client> raw_client::connect(std::chrono::milliseconds patience, int port)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        int fd = dial(port);
        if (fd >= 0)
            return std::unique_ptr<raw_client>(new raw_client(fd));
        if (std::chrono::steady_clock::now() >= deadline)
            return nullptr;
        std::this_thread::sleep_for(50ms);
    }
}

std::unique_ptr<raw_client> raw_client::adopt(int sock)
{
    return std::unique_ptr<raw_client>(new raw_client(sock));
}

raw_client::~raw_client()
{
    if (sock >= 0)
        close(sock);
}

bool raw_client::send(const block& b)
{
    std::size_t done = 0;
    while (done < b.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of SIGPIPE
        // ending the test; a return of 0 also counts as failure, so the loop cannot spin.
        ssize_t n = ::send(sock, b.data() + done, b.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

bool raw_client::send_slowly(const block& b, std::chrono::microseconds pause)
{
    for (std::uint8_t byte : b) {
        if (::send(sock, &byte, 1, MSG_NOSIGNAL) != 1)
            return false;
        std::this_thread::sleep_for(pause);
    }
    return true;
}

// MSG_DONTWAIT makes every read return at once, and the loop drains everything queued until
// EAGAIN; recv returning 0 (an orderly close) or any other error sets ended.
bool raw_client::fill()
{
    if (ended)
        return false;
    std::uint8_t chunk[4096];
    for (;;) {
        ssize_t n = recv(sock, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) {
            pending.insert(pending.end(), chunk, chunk + n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        ended = true;  // closed by the peer, or broken
        return false;
    }
}

std::optional<block> raw_client::take()
{
    if (pending.size() < block_size)
        return std::nullopt;
    block b;
    std::copy_n(pending.begin(), block_size, b.begin());
    // Bytes of a partial block stay in pending for the next call.
    pending.erase(pending.begin(), pending.begin() + block_size);
    return b;
}

std::optional<block> raw_client::receive(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // take comes before the ended check, so blocks that arrived before the peer closed are
        // still handed out.
        if (auto b = take())
            return b;
        if (ended)
            return std::nullopt;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd p{sock, POLLIN, 0};
        // A poll time-out or error just loops back, where the deadline check ends the wait; a
        // remainder under 1 ms truncates to 0 and ends it too.
        if (::poll(&p, 1, int(left.count())) > 0)
            fill();
    }
}

std::optional<block> raw_client::receive_kind(char kind, std::chrono::milliseconds limit,
                                              std::vector<block>* skipped)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Clamping to 0 ms still lets receive hand out a block already in pending after the
        // deadline has passed.
        auto b = receive(std::max(left, 0ms));
        if (!b)
            return std::nullopt;
        if ((*b)[0] == std::uint8_t(kind))
            return b;
        if (skipped != nullptr)
            skipped->push_back(*b);
    }
}

bool raw_client::closed_without_answer(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!ended) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{sock, POLLIN, 0};
        if (::poll(&p, 1, int(left.count())) > 0)
            fill();
    }
    // Any byte left in pending, even part of a block or one received earlier but never taken,
    // makes this false; so does reaching the deadline before the close.
    return pending.empty();
}

}  // namespace ruktest
