#pragma once
// A TCP endpoint over POSIX sockets that moves whole records: Receive(buffer, n) hands out
// n bytes at a time, collecting partial reads until a record is whole, and Send never leaves
// part of a record on the wire. What the kernel does not take at once waits in a bounded
// outgoing buffer that every later Send or Receive pushes on; when it is full, a Send is
// refused whole.
//
// Blocking mode (the default) waits up to the time-out set with SetTimeout(); in
// non-blocking mode every call returns at once.
//
// A connection is lost once its peer is gone: a read found the end of the stream or a reset,
// the kernel gave the connection up, or a send found it broken. IsLost() tells that apart from
// a Receive that has no whole record yet; both return 0 or less from Receive. Keepalive and a
// user time-out make the kernel give up a peer that vanished without closing within about
// 30 seconds, whether the connection is idle or has data waiting for the peer.

#include "kernel/OS.h"

#include <sys/socket.h>

#include <cstddef>
#include <vector>

class BNetEndpoint {
public:
    explicit BNetEndpoint(int type = SOCK_STREAM);
    ~BNetEndpoint();
    BNetEndpoint(const BNetEndpoint&) = delete;
    BNetEndpoint& operator=(const BNetEndpoint&) = delete;

    status_t InitCheck() const { return init; }

    // Listens on all addresses, IPv6 and IPv4 alike where the system has IPv6; port 0 takes
    // any free port (see LocalPort()).
    status_t Bind(int port);
    status_t Listen(int backlog = 5);
    // Waits up to timeout milliseconds (negative: no limit) for a connection.
    BNetEndpoint* Accept(int32 timeout = -1);
    // Connects to a host name or an IPv4 or IPv6 address, trying each address the name has
    // in turn; gives up after ten seconds. With a shorter time-out set, it returns B_TIMED_OUT
    // when that has run out first, and a later call waits on for the same connection.
    // A failure says why: B_NAME_NOT_FOUND (no such host), B_CONNECTION_REFUSED (nothing
    // listens on the port), B_ERROR (no answer, or the host cannot be reached). After a
    // failure or a Close(), the next call starts a new connection.
    status_t Connect(const char* host, int port);

    // The size sent, or -1 when the connection is gone or its outgoing buffer is full.
    int32 Send(const void* buffer, size_t size, int flags = 0);
    // The size asked for once a whole record has come, 0 when none is whole yet or the
    // peer has closed, B_TIMED_OUT when a blocking wait ran out, -1 on an error.
    // The records that came before the peer closed are handed out first.
    int32 Receive(void* buffer, size_t size, int flags = 0);

    void SetTimeout(bigtime_t microseconds) { timeout = microseconds; }
    status_t SetNonBlocking(bool enable = true);
    // Closes the connection; the next one starts with reads that wait (not non-blocking).
    void Close();

    int LocalPort() const;
    // The system's socket, to wait on it together with others; -1 when closed.
    int Socket() const { return fd; }
    // Whether the peer is gone (see above); a lost connection never comes back.
    bool IsLost() const { return peerclosed || broken; }
    size_t Pending() const { return outgoing.size(); }

    // Room for this many bytes waits in the outgoing buffer of one connection.
    static constexpr size_t outgoing_limit = 64 * 256;
    // How long a connection may go without an answer from its peer before the kernel gives
    // it up: unacknowledged data, a window that stays closed, or unanswered keepalive probes.
    static constexpr int lost_after_ms = 30'000;

private:
    explicit BNetEndpoint(int fd, bool connected);

    // Replaces the socket with a new one of the address family; false when none can be made.
    bool reopen(int family);
    // Starts connecting to the next address found; B_WOULD_BLOCK while it is under way.
    status_t connectnext();

    bigtime_t waitlimit() const;
    // Pushes the outgoing buffer on; waits up to wait microseconds for the kernel to take
    // all of it. False when the connection is broken.
    bool flush(bigtime_t wait);

    int fd = -1;
    status_t init = B_NO_INIT;
    bool bound = false;
    bool listening = false;
    bool connected = false;
    bool nonblocking = false;
    bool peerclosed = false;
    bool broken = false;
    bigtime_t timeout = B_INFINITE_TIMEOUT;
    std::vector<char> incoming;  // the part of a record received so far
    std::vector<char> outgoing;  // bytes the kernel has not taken yet
    // The addresses of the host being connected to, tried in turn, and why the last failed.
    struct target {
        sockaddr_storage address;
        socklen_t length;
    };
    std::vector<target> targets;
    size_t nexttarget = 0;
    bool connecting = false;
    status_t lastfailure = B_ERROR;
};
