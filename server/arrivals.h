#pragma once
// New connections that have not delivered their first block yet, in the lobby and after it.
// Each is read without blocking, so a silent one never keeps others out and never holds up a
// pass; one that has not sent a whole block within five seconds, or that hangs up, is closed.
// When the list is full, the oldest waiting connection makes room for a new one: strangers
// who stay silent cannot keep the door shut, and a player's join request, which comes within
// a few milliseconds of its connection, is read long before 64 newer ones push it out.

#include "net/NetEndpoint.h"

#include <functional>
#include <vector>

class arrivals {
public:
    static constexpr int capacity = 64;
    static constexpr bigtime_t limit = 5'000'000;

    ~arrivals() { closeall(); }

    bool full() const { return waiting == capacity; }
    // Takes the connection over; when the list is full, the oldest waiting one is closed to
    // make room. Read the list first, so that no whole first block is thrown away.
    void add(BNetEndpoint* endpoint, bigtime_t now);
    // Reads every waiting connection once, oldest first, into block. A connection with a
    // whole first block leaves the list: first(endpoint) decides what becomes of it and
    // says whether to keep looking at the others.
    void poll(char* block, bigtime_t now, const std::function<bool(BNetEndpoint*)>& first);
    // The sockets of the waiting connections, to wait on them.
    void sockets(std::vector<int>& out) const;
    void closeall();

private:
    void drop(int index, bool close);

    struct entry {
        BNetEndpoint* endpoint;
        bigtime_t deadline;
    };
    entry list[capacity] = {};
    int waiting = 0;
};
