#pragma once
// Wrong passwords at a private table, counted per address (server/peers.h), so that nobody can
// guess the password at speed: after five wrong ones, that address's joins are answered no
// faster than one every two seconds, the wait doubling with each wrong one up to a minute; the
// joins that come sooner are refused without an answer, and counted. An address is forgotten
// ten minutes after its last wrong password. Each address's slowing is logged once, and so is
// what it cost it once it is forgotten. Time is given by the caller, so that tests need not wait
// for it.

#include "kernel/OS.h"
#include "server/peers.h"

#include <cstddef>
#include <functional>
#include <map>

class guesses {
public:
    static constexpr int forgiven = 5;  // wrong passwords before an address is slowed
    static constexpr bigtime_t firstwait = 2'000'000;
    static constexpr bigtime_t longestwait = 60'000'000;
    static constexpr bigtime_t memory = 600'000'000;  // without a wrong one, it is forgotten
    // Addresses kept at most: a guesser with many of them pushes its own oldest out first.
    static constexpr std::size_t remembered = 4096;

    // Where the lines of the log go.
    explicit guesses(std::function<void(const char*)> logline) : logline(std::move(logline)) {}

    // Whether a join from the address may be answered at now; one that may not is refused,
    // and counted.
    bool answer(const peer& from, bigtime_t now);
    // A wrong password (or none at a private table) from the address at now.
    void wrong(const peer& from, bigtime_t now);
    // Forgets, once a second at most, the addresses without a wrong password for ten minutes.
    void forget(bigtime_t now);

    bool slowed(const peer& from) const;

private:
    struct record {
        int wrong = 0;
        bigtime_t last = 0;  // the last wrong password
        bigtime_t wait = 0;  // between two answers, once slowed
        bigtime_t next = 0;  // the next answer, once slowed
        long refused = 0;
    };
    void drop(std::map<peer, record>::iterator at);

    std::function<void(const char*)> logline;
    std::map<peer, record> known;
    bigtime_t swept = 0;
};
