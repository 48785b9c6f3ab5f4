#pragma once
// A dealer driven by a fuzz target, whose every outgoing block and log line is checked as it
// leaves, and whose cards are checked after every pass and block.

#include "fuzzinput.h"
#include "server/dealer.h"

namespace fuzz {

class checkedoutlet : public outlet {
public:
    void send(int player, const char* block) override;
    void relay(const char* block) override;
    void notify(int about, const char* block, bool toself) override;
    void log(const char* text) override;

    const dealer* table = nullptr;
};

struct servertable {
    // A table with the given number of players seated, named "p1", "p2", ...
    explicit servertable(int seated);

    // Shuffles with a fixed seed and deals; the first turn is still to be announced.
    void deal(unsigned seed);
    // Checks the cards and the turn: every card of the deck in exactly one place, the
    // counts adding up to 108, the turn and the flags in range.
    void check() const;

    // One game pass, 10 ms after the last, as the server's loop has them; false once the game
    // is over.
    bool pass() { return host.pass(now += passtime); }

    static constexpr bigtime_t passtime = 10'000;

    checkedoutlet out;
    seats seated;
    dealer host{out, seated};
    bigtime_t now = 0;  // the time of the last pass
};

}  // namespace fuzz
