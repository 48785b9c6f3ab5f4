#pragma once
// The seat keys of this person's clients: one for each host, port and name, made of 16 bytes
// from the system's random source and kept in $XDG_STATE_HOME/ruk/seats (mode 0600), so that a
// client that joins again, after a lost connection or a new start, takes its seat back and a
// stranger under its name does not (server/seats.h).
//
// Two programs of one person may join one table under one name (four computer players called
// "raver"): a running program holds its key with a lock on the file, and another program finds
// the next key for that seat, or makes one. The file holds one line per key,
// "<host> <port> <name in hex> <key in hex>"; lines are only added. A file that cannot be read
// or written costs only the keeping: the key made then lasts as long as the program.

#include "game/protocol.h"

#include <optional>
#include <string>

class seatkeys {
public:
    seatkeys() = default;
    ~seatkeys();
    seatkeys(const seatkeys&) = delete;
    seatkeys& operator=(const seatkeys&) = delete;

    // The key to join the table at host and port under name, held by this program until the
    // next call or its end; none when the system gives no random bytes.
    std::optional<protocol::seatkey> keyfor(const std::string& host, int port,
                                            const std::string& name);

private:
    void release();

    int held = -1;  // the file, open while its lock holds this program's key
};
