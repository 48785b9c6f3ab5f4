#pragma once
// New connections that have not delivered their first block yet, in the lobby and after it.
// Each is read without blocking, so a silent one never keeps others out and never holds up a
// pass; one that has not sent a whole block within five seconds, or that hangs up, is closed.

#include "net/NetEndpoint.h"

#include <functional>

class arrivals {
public:
    static constexpr int capacity = 64;
    static constexpr bigtime_t limit = 5'000'000;

    ~arrivals() { closeall(); }

    // Takes the connection over; closes it at once when the lobby is full of waiting ones.
    void add(BNetEndpoint* endpoint, bigtime_t now);
    // Reads every waiting connection once, oldest first, into block. A connection with a
    // whole first block leaves the list: first(endpoint) decides what becomes of it and
    // says whether to keep looking at the others.
    void poll(char* block, bigtime_t now, const std::function<bool(BNetEndpoint*)>& first);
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
