#pragma once
// New connections that have not delivered their first block yet, in the lobby and after it.
// Each is read without blocking, so a silent one never keeps others out and never holds up a
// pass; one that has not sent a whole block within five seconds, or that hangs up, is closed.
// When the list is full, the oldest waiting connection makes room for a new one: strangers
// who stay silent cannot keep the door shut, and a player's join request, which comes within
// a few milliseconds of its connection, is read long before 64 newer ones push it out.

#include "game/protocol.h"
#include "net/NetEndpoint.h"

#include <functional>
#include <memory>
#include <vector>

class arrivals {
public:
    static constexpr int capacity = 64;
    static constexpr bigtime_t limit = 5'000'000;

    // How long a connection with a whole first block may be held for a later answer.
    static constexpr bigtime_t holdlimit = 1'000'000;
    // How many may be held at once: strangers who keep joins coming that must wait never take
    // more of the list than this, so that the rest is there for a returning owner, whose join
    // is answered in the pass that reads it. A join that would be held beyond it is answered
    // at once, as if its hold had run out.
    static constexpr int holdshare = capacity / 4;

    // What becomes of a connection with a whole first block: it leaves the list (taken), and
    // the others are not looked at now (enough); or it stays with its block and is asked
    // again at every poll (later), the last time (last) once its hold has run out or when the
    // held ones fill their share. A connection that leaves is closed unless the decider has
    // moved it out.
    enum class verdict { taken, enough, later };
    using decider = std::function<verdict(std::unique_ptr<BNetEndpoint>& endpoint,
                                          protocol::constblock first, bool last)>;

    bool full() const { return waiting == capacity; }
    // Takes the connection over; when the list is full, the oldest silent one is closed to
    // make room (a held one never is: then the new one is closed). Read the list first, so
    // that no whole first block waits unread when it comes to that.
    void add(std::unique_ptr<BNetEndpoint> endpoint, bigtime_t now);
    // Reads every waiting connection once, oldest first, and has first() decide on each one
    // with a whole first block. False when first() said enough.
    bool poll(bigtime_t now, const decider& first);
    // A connection that is not kept waiting: read once, without waiting, and decided at once
    // (last) when its first block is whole already; closed in any case, unless the decider
    // has moved it out. False when first() said enough.
    static bool once(std::unique_ptr<BNetEndpoint> endpoint, const decider& first);
    // The sockets of the waiting connections that have sent no whole block, to wait on them.
    void sockets(std::vector<int>& out) const;
    void closeall();

private:
    void drop(int index);
    int held() const;

    struct entry {
        std::unique_ptr<BNetEndpoint> endpoint;
        bigtime_t deadline = 0;
        bool held = false;
        char block[protocol::blocksize] = {};
    };
    entry list[capacity];
    int waiting = 0;
};
