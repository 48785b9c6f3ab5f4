/*
 * Wraps a non-blocking TCP socket with two byte queues. incoming collects received bytes until a
 * Receive's whole size has come, and outgoing keeps what send() did not take so that flush(),
 * called from Send and Receive, pushes it on later. Connect resolves the host once into targets
 * and tries them through connectnext(), keeping connecting set across calls while a short time-out
 * runs out. Bind reopens the socket as dual-stack IPv6 with IPv4 as a fallback, Listen needs a
 * successful Bind, and every wait goes through waitfor() against the monotonic clock.
 */
#include "NetEndpoint.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

// Ten seconds. Each wait in Connect is capped at this, so even a B_INFINITE_TIMEOUT connection
// attempt gives up.
constexpr bigtime_t connect_limit = 10'000'000;

void makenonblocking(int fd)
{
    // O_NONBLOCK is added to the existing flags. No socket call then blocks, and all waiting is
    // done by poll with a deadline.
    int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// Blocks go out as soon as they are sent, and the kernel holds at most kernel_buffer bytes
// of them for a peer that does not read: a stalled peer fills its buffers within seconds and
// is then refused, instead of tying up megabytes while it sleeps.
constexpr int kernel_buffer = 32 * 1024;

// A peer that vanishes without closing (switched off, unplugged) sends no end of stream: only
// the kernel can tell, by probes that go unanswered. An idle connection is probed after
// keepalive_idle seconds and then every keepalive_interval; the user time-out gives up a
// connection whose probes, data or closed window have gone unanswered for lost_after_ms.
constexpr int keepalive_idle = 10;
// The probes fit lost_after_ms: 10 idle seconds plus 4 probes 5 seconds apart is 30 seconds.
constexpr int keepalive_interval = 5;
constexpr int keepalive_count = 4;

void prepareconnection(int fd)
{
    int one = 1;
    // Disabling Nagle's algorithm sends small records at once instead of holding them to merge
    // with later ones.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kernel_buffer, sizeof kernel_buffer);
    setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &keepalive_idle, sizeof keepalive_idle);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &keepalive_interval, sizeof keepalive_interval);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &keepalive_count, sizeof keepalive_count);
    // TCP_USER_TIMEOUT takes unsigned milliseconds.
    const unsigned int user_timeout = BNetEndpoint::lost_after_ms;
    setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &user_timeout, sizeof user_timeout);
}

// Waits for the events on fd; wait in microseconds, B_INFINITE_TIMEOUT for no limit.
bool waitfor(int fd, short events, bigtime_t wait)
{
    // B_INFINITE_TIMEOUT is INT64_MAX, so it is kept as a marker rather than added to the clock,
    // which would overflow.
    bigtime_t deadline = wait == B_INFINITE_TIMEOUT ? wait : system_time() + wait;
    for (;;) {
        int ms = -1;
        if (deadline != B_INFINITE_TIMEOUT) {
            bigtime_t left = deadline - system_time();
            if (left < 0)
                left = 0;
            // The time is rounded up to whole milliseconds, so 1500 µs left polls 2 ms and 1 µs
            // polls 1 ms rather than 0. The cap keeps the value inside an int; the loop recomputes
            // what is left.
            ms = int(std::min<bigtime_t>((left + 999) / 1000, 1'000'000));
        }
        pollfd p{fd, events, 0};
        int n = poll(&p, 1, ms);
        if (n > 0)
            return true;
        // An interrupted poll is retried with the time left recomputed.
        if (n < 0 && errno != EINTR)
            return false;
        // A timed-out poll before the deadline loops again; an infinite wait passes -1 and does
        // not time out.
        if (n == 0 && deadline != B_INFINITE_TIMEOUT && system_time() >= deadline)
            return false;
    }
}

}  // namespace

BNetEndpoint::BNetEndpoint(int type)
{
    // This socket is IPv4; Bind and Connect replace it through reopen with one of the family they
    // need.
    fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        init = B_ERROR;
        return;
    }
    makenonblocking(fd);
    init = B_OK;
}

// An accepted socket gets the same non-blocking mode and connection options that an outgoing
// connection gets in connectnext.
BNetEndpoint::BNetEndpoint(int accepted, bool isconnected) : fd(accepted), connected(isconnected)
{
    makenonblocking(fd);
    prepareconnection(fd);
    init = B_OK;
}

BNetEndpoint::~BNetEndpoint()
{
    Close();
}

bool BNetEndpoint::reopen(int family)
{
    // A new socket starts with no connection state: IsLost() is false again and no bytes are
    // queued either way.
    if (fd >= 0)
        close(fd);
    fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bound = listening = connected = connecting = peerclosed = broken = false;
    incoming.clear();
    outgoing.clear();
    if (fd < 0) {
        init = B_ERROR;
        return false;
    }
    makenonblocking(fd);
    init = B_OK;
    return true;
}

status_t BNetEndpoint::Bind(int port)
{
    if (fd < 0)
        return B_NO_INIT;
    int one = 1;
    int zero = 0;
    // One socket for both families: IPv4 peers come as mapped addresses.
    if (reopen(AF_INET6)) {
        setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &zero, sizeof zero);
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_addr = in6addr_any;
        address.sin6_port = htons(uint16(port));
        bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // Only EADDRNOTAVAIL, meaning no IPv6 address, falls back to IPv4; any other failure, such
        // as a port in use, is B_ERROR at once.
        if (bound || errno != EADDRNOTAVAIL)
            return bound ? B_OK : B_ERROR;
    }
    // A system without IPv6.
    if (!reopen(AF_INET))
        return B_NO_INIT;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(uint16(port));
    bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    return bound ? B_OK : B_ERROR;
}

status_t BNetEndpoint::Listen(int backlog)
{
    // Without an address of its own the system would listen on a port nobody asked for.
    if (fd < 0 || !bound)
        return B_NO_INIT;
    listening = listen(fd, backlog) == 0;
    return listening ? B_OK : B_ERROR;
}

BNetEndpoint* BNetEndpoint::Accept(int32 timeoutms)
{
    // Milliseconds become microseconds: 250 becomes 250000.
    bigtime_t wait = timeoutms < 0 ? B_INFINITE_TIMEOUT : bigtime_t(timeoutms) * 1000;
    if (fd < 0 || !listening) {
        // This sleeps instead of returning at once, so a caller that loops on Accept does not
        // spin.
        snooze(wait == B_INFINITE_TIMEOUT ? 1'000'000 : wait);  // nobody can come
        return nullptr;
    }
    if (!waitfor(fd, POLLIN, wait))
        return nullptr;
    int accepted = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (accepted < 0)
        return nullptr;
    return new BNetEndpoint(accepted, true);
}

status_t BNetEndpoint::Connect(const char* host, int port)
{
    if (host == nullptr)
        return B_NO_INIT;
    if (connected)
        return B_OK;
    // Only the first call resolves the host. A call made while connecting is still set waits on
    // the socket already started.
    if (!connecting) {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        // The port is passed as a number, so no service name is looked up.
        hints.ai_flags = AI_NUMERICSERV;
        const std::string service = std::to_string(port);
        addrinfo* found = nullptr;
        const int looked = getaddrinfo(host, service.c_str(), &hints, &found);
        if (looked != 0 || found == nullptr)
            return B_NAME_NOT_FOUND;
        targets.clear();
        for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
            target t{};
            // Addresses are copied because freeaddrinfo releases the list; sockaddr_storage is
            // large enough for either family.
            std::memcpy(&t.address, a->ai_addr, a->ai_addrlen);
            t.length = a->ai_addrlen;
            targets.push_back(t);
        }
        freeaddrinfo(found);
        nexttarget = 0;
        // If no socket can be made for any address, the B_ERROR set here is what gets returned.
        lastfailure = B_ERROR;
        const status_t started = connectnext();
        if (started != B_WOULD_BLOCK)
            return started;
    }
    for (;;) {
        // With a 2 s time-out, the wait ends after 2 s and returns B_TIMED_OUT, leaving connecting
        // set so the next call waits on. With 10 s or more (infinite by default), running out ends
        // the attempt, clears connecting and returns B_ERROR.
        if (!waitfor(fd, POLLOUT, std::min(timeout, connect_limit))) {
            if (timeout < connect_limit)
                return B_TIMED_OUT;
            connecting = false;
            return B_ERROR;
        }
        int error = 0;
        socklen_t length = sizeof error;
        // A writable socket is not yet a connected one; SO_ERROR tells whether the handshake
        // succeeded.
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) {
            connecting = false;
            connected = true;
            prepareconnection(fd);
            return B_OK;
        }
        // This address failed, so the next one is tried. A refusal is remembered so that it is
        // reported if this was the last address.
        lastfailure = error == ECONNREFUSED ? B_CONNECTION_REFUSED : B_ERROR;
        const status_t next = connectnext();
        if (next != B_WOULD_BLOCK)
            return next;
    }
}

status_t BNetEndpoint::connectnext()
{
    connecting = false;
    while (nexttarget < targets.size()) {
        const target& t = targets[nexttarget++];
        const auto* address = reinterpret_cast<const sockaddr*>(&t.address);
        // Each address may be of another family, so each try gets a fresh socket; an address whose
        // socket cannot be made is skipped.
        if (!reopen(address->sa_family))
            continue;
        // connect can succeed at once even on a non-blocking socket, for example over loopback.
        if (connect(fd, address, t.length) == 0) {
            connected = true;
            prepareconnection(fd);
            return B_OK;
        }
        if (errno == EINPROGRESS) {
            connecting = true;
            return B_WOULD_BLOCK;
        }
        lastfailure = errno == ECONNREFUSED ? B_CONNECTION_REFUSED : B_ERROR;
    }
    return lastfailure;
}

bigtime_t BNetEndpoint::waitlimit() const
{
    // Non-blocking calls never wait; blocking ones wait up to the time-out set.
    return nonblocking ? 0 : timeout;
}

bool BNetEndpoint::flush(bigtime_t wait)
{
    bigtime_t deadline = wait == B_INFINITE_TIMEOUT ? wait : system_time() + wait;
    while (!outgoing.empty()) {
        // MSG_NOSIGNAL turns a send to a closed peer into an error instead of a SIGPIPE; whatever
        // was sent is erased from the queue's front.
        ssize_t sent = send(fd, outgoing.data(), outgoing.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            outgoing.erase(outgoing.begin(), outgoing.begin() + sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // When no time is left, the unsent rest stays queued and true is returned, so flush(0)
            // sends only what the kernel takes now.
            bigtime_t left = deadline == B_INFINITE_TIMEOUT ? deadline : deadline - system_time();
            if (left <= 0 || !waitfor(fd, POLLOUT, left))
                return true;  // the rest goes out later
            continue;
        }
        // Any other error marks the connection broken and drops the queue; Send refuses every
        // record from then on.
        broken = true;
        outgoing.clear();
        return false;
    }
    return true;
}

int32 BNetEndpoint::Send(const void* buffer, size_t size, int)
{
    if (fd < 0 || !connected || broken || buffer == nullptr)
        return -1;
    // Earlier bytes are pushed first, so the room they free counts before the limit check.
    if (!flush(0))
        return -1;
    // The record is refused whole. With 16000 bytes pending, 500 more would exceed 16384, so -1 is
    // returned and nothing is queued; a record is never split.
    if (outgoing.size() + size > outgoing_limit)
        return -1;
    const char* bytes = static_cast<const char*>(buffer);
    outgoing.insert(outgoing.end(), bytes, bytes + size);
    // What the kernel has not taken within the wait stays queued, and the record still counts as
    // sent.
    if (!flush(waitlimit()))
        return -1;
    return int32(size);
}

int32 BNetEndpoint::Receive(void* buffer, size_t size, int)
{
    if (fd < 0 || !connected || buffer == nullptr)
        return -1;
    // Receive also pushes queued output on; a broken send shows through IsLost rather than through
    // this result.
    flush(0);
    bigtime_t wait = waitlimit();
    bigtime_t deadline = wait == B_INFINITE_TIMEOUT ? wait : system_time() + wait;
    while (incoming.size() < size && !peerclosed) {
        char chunk[4096];
        // Only the bytes still missing are read, so the next record's bytes stay in the kernel.
        size_t want = std::min(size - incoming.size(), sizeof chunk);
        ssize_t got = recv(fd, chunk, want, MSG_DONTWAIT);
        if (got > 0) {
            incoming.insert(incoming.end(), chunk, chunk + got);
            continue;
        }
        if (got == 0) {
            peerclosed = true;  // never read again: a closed peer stays closed
            break;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            broken = true;  // a reset, or the kernel gave the peer up
            return -1;
        }
        // In non-blocking mode the deadline is now, so the first EAGAIN returns 0.
        if (deadline != B_INFINITE_TIMEOUT && system_time() >= deadline)
            return nonblocking ? 0 : B_TIMED_OUT;
        bigtime_t left = deadline == B_INFINITE_TIMEOUT ? deadline : deadline - system_time();
        if (!waitfor(fd, POLLIN, left))
            return nonblocking ? 0 : B_TIMED_OUT;
    }
    // This is reached when the peer closed mid-record: 0 is returned and IsLost() is true.
    if (incoming.size() < size)
        return 0;
    std::memcpy(buffer, incoming.data(), size);
    incoming.erase(incoming.begin(), incoming.begin() + long(size));
    return int32(size);
}

status_t BNetEndpoint::SetNonBlocking(bool enable)
{
    if (fd < 0)
        return B_NO_INIT;
    nonblocking = enable;
    return B_OK;
}

void BNetEndpoint::Close()
{
    if (fd >= 0)
        close(fd);
    fd = -1;
    connected = false;
    connecting = false;
    nonblocking = false;  // the next connection starts with reads that wait
    outgoing.clear();
    incoming.clear();
}

int BNetEndpoint::LocalPort() const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (fd < 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    // A dual-stack socket reports a sockaddr_in6, whose port lies elsewhere than in sockaddr_in,
    // so each family is read on its own.
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
    return ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
}
