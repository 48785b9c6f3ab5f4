#pragma once
// The server's side of the network: the listener, the connections that wait for their first
// block (arrivals), and the seats' connections, which the seat records hold (server/seats.h).
// It is where the dealer's blocks and log lines go (its outlet). A seat's connection is read
// once a pass and never waited for; once it is found lost it is neither read nor written
// again, and lost() names its seat, for the dealer to tell once the pass's reading is done.
// Which block means what is the dealer's business.

#include "game/protocol.h"
#include "net/NetEndpoint.h"
#include "server/arrivals.h"
#include "server/outlet.h"
#include "server/seats.h"

#include <functional>
#include <memory>
#include <utility>

class connections : public outlet {
public:
    // logline: where the log lines go (the log window).
    connections(seats& seated, std::function<void(const char*)> logline)
        : seated(seated), logline(std::move(logline))
    {}
    connections(const connections&) = delete;
    connections& operator=(const connections&) = delete;

    // Listens on the TCP port, with the error line of any call that fails; false when nobody
    // can connect.
    bool listen(int port);
    // Waits up to wait milliseconds until a connection comes or a waiting one sends, then
    // reads the waiting connections, takes up to acceptsperpass new ones and reads those:
    // first() decides on each whole first block (see arrivals). Of one address (server/peers.h)
    // no more than peraddress a pass are kept waiting; the others are read once, at once.
    void arrive(int32 wait, const arrivals::decider& first);

    // Readies a new connection to be a seat's: its reads never wait.
    static void prepare(BNetEndpoint& endpoint);
    // The first seat whose connection is found lost, by a read or by a send, or -1.
    int lost() const;

    // Reads one block from the seat's connection into block; true when a whole block came.
    bool receive(int player, protocol::block block);
    // One block to the seat, or to every seat with a connection when player is negative.
    // It is dropped only when the connection's buffer is full (with the Send error line).
    void send(int player, const char* block) override;
    // A chat line to every seat with a connection, but only into the part of a connection's
    // buffer that the game leaves free; the log says so for a seat the first time a line is
    // dropped for its connection.
    void relay(const char* block) override { relay(block, -1); }
    // A seat's notice goes to the log when it goes to the players, so that both are merged alike.
    void notify(int about, const char* block, bool toself) override;
    // The notices that waited for their seat's turn and may go out now.
    void notifylater();
    void log(const char* text) override { logline(text); }
    // A block to a connection that has no seat, which is then closed.
    static void answer(std::unique_ptr<BNetEndpoint> endpoint, const char* block);

    // New connections taken in one pass: as many as the kernel's queue holds, so that a flood
    // from one address never leaves a newcomer from another waiting there for the second after
    // which its system tries again. Each costs a few microseconds; a flood of more waits in the
    // kernel's queue instead of holding up the pass and the table states it sends.
    static constexpr int acceptsperpass = arrivals::capacity;
    // New connections of one address kept waiting in one pass: a LAN behind one address, and a
    // player who comes back at once, still wait as before; a flood from it cannot push the
    // others out of the list.
    static constexpr int peraddress = 8;
    // Relayed chat stops where a connection's buffer has this many blocks waiting; the rest
    // is kept for table states, the server's lines and the quit block, which a reader that
    // falls behind still gets.
    static constexpr size_t chatroom = BNetEndpoint::outgoing_limit / 2;
    // A read of a seat's connection waits at most this long (a millisecond), so that a pass
    // reads every seat; the connection is non-blocking as well, so no read waits at all.
    static constexpr bigtime_t readlimit = 1000;

private:
    // relay() to all but the seat skipped (none when it is negative).
    void relay(const char* block, int skipped);
    // A seat's notice out now: to the log, and relayed to everybody or all but its seat.
    void notifynow(int about, const char* block, bool toself);
    // Waits up to wait milliseconds for the listener or a waiting connection to be readable.
    void await(int32 wait) const;

    seats& seated;
    std::function<void(const char*)> logline;
    BNetEndpoint listener{SOCK_STREAM};
    arrivals newcomers;
};
