#pragma once
// The server's side of the network: the listener, the connections that wait for their first
// block (arrivals), and one connection per seat, indexed by the seat numbers of seats.h.
// A seat's connection is read once a pass and never waited for; once it is found lost it is
// neither read nor written again, and closelost() hands it to the caller at the end of the
// pass. Which block means what is the dealer's business.

#include "game/protocol.h"
#include "net/NetEndpoint.h"
#include "server/arrivals.h"

#include <functional>

class connections {
public:
    connections() = default;
    ~connections();
    connections(const connections&) = delete;
    connections& operator=(const connections&) = delete;

    // Listens on the game's port, with the error line of any call that fails.
    void listen();
    // Takes the connections waiting at the listener, waiting up to wait milliseconds for the
    // first, and reads the first blocks of all new connections: first(endpoint, block) is
    // given each whole first block and says whether to keep looking at the others.
    void arrive(int32 wait,
                const std::function<bool(BNetEndpoint*, protocol::constblock)>& first);

    // The endpoint becomes the connection of the seat: its reads never wait.
    void seat(int player, BNetEndpoint* endpoint);
    // Closes the seat's connection, if it has one; the seat keeps its number.
    void close(int player);
    // The seat is given up: the connections of the later seats move up one number, as the
    // seats do.
    void vacate(int player);
    // Closes the connections found lost during the pass, by a read or by a send, one at a
    // time, and calls lost(seat) after each; what lost() does may find another one lost.
    void closelost(const std::function<void(int)>& lost);

    // Reads one block from the seat's connection into block; true when a whole block came.
    bool receive(int player, protocol::block block);
    // One block to the seat, or to every seat with a connection when player is negative.
    void send(int player, const char* block);
    // A block to a connection that has no seat, which is then closed.
    static void answer(BNetEndpoint* endpoint, const char* block);

private:
    // The first seat whose connection is found lost and not yet closed, or -1.
    int lostseat() const;

    BNetEndpoint listener{SOCK_STREAM};
    BNetEndpoint* conn[protocol::maxplayers] = {};  // null: no connection plays the seat
    arrivals newcomers;
};
