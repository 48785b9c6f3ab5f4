#pragma once
// Who sits where: one record per seat, numbered 0..3 in the order of joining, with all that the
// server keeps of a seat: its name, who plays it (its player over a connection, nobody while it
// waits for its player, or the computer) with what that one needs, whether it asked for another
// game, and its total at a game night. This is the one home of a seat: the dealer decides what
// becomes of it (server/dealer.h), the connections read and write the connection it holds
// (server/connections.h), and the computer seats play from it (server/computers.h).
//
// In the lobby a seat is joined and left; one who leaves is taken out and the later records move
// up whole, connection and all, so the numbers stay 0..n-1. From the deal on a seat stays where
// it is: it is lost and taken back.
//
// Who takes a seat back: a seat whose player joined with a seat key (game/protocol.h) is bound
// to that key, and only a join with the key takes it, under any name, even while it is live
// (the owner's new connection replaces a half-dead old one). A seat whose player joined without
// a key is taken back under its name once it is lost or played by the server; a join under the
// name of such a seat while it is live waits to see whether it is closing. A seat that the
// server has played from the start ("/fill") is taken by nobody.

#include "game/protocol.h"
#include "kernel/OS.h"
#include "net/NetEndpoint.h"
#include "server/noticegate.h"
#include "strategy/player.h"

#include <memory>
#include <optional>
#include <variant>

// Who plays a seat. live: its player, over a connection. lost: nobody; the seat waits with its
// cards for its player. computer: the server plays the seat itself.
enum class seat_state : std::uint8_t { live, lost, computer };

// A seat played by its player. The connection is null only where a test seats players without
// a network.
struct seatplayer {
    std::unique_ptr<BNetEndpoint> connection;
    bool chatdropped = false;  // a relayed line was dropped for this connection
    int timeouts = 0;          // the turns in a row whose move the turn clock made
    // After too many timeouts in a row the server plays the seat while its player stays
    // connected, until that player sends a move or a line (server/turnclock.h).
    std::optional<strategy::player> standin = std::nullopt;
};
// A seat played by nobody: the passes left before the computer sits in; 0 never.
struct seatwait {
    int32 grace = 0;
};

struct seat {
    using byplayer = seatplayer;
    using bynobody = seatwait;
    using bycomputer = strategy::player;

    char name[protocol::namesize] = {};
    // The key its player first joined with; none: its name takes it back.
    std::optional<protocol::seatkey> key;
    bool serverseat = false;  // the server has played it from the start: nobody takes it
    // The alternatives in the order of seat_state, so that its index is the state.
    std::variant<byplayer, bynobody, bycomputer> playedby;
    bool asked = false;  // for another game, since the last one ended
    int points = 0;      // its total at a game night's table (server/match.h)
    noticegate notices;  // how often the notices of this seat go out

    seat_state state() const { return seat_state(playedby.index()); }
    // The connection of its player; null when nobody or the computer plays it.
    BNetEndpoint* connection() const;
    byplayer* player() { return std::get_if<byplayer>(&playedby); }
    bynobody* nobody() { return std::get_if<bynobody>(&playedby); }
    bycomputer* computer() { return std::get_if<bycomputer>(&playedby); }
};

class seats {
public:
    // Seats a player after the others under the name, cut to 15 characters, or under
    // "player<n>" when the name is empty; control bytes in it become '?', and a name that a
    // seat already has gets a number (server/names.h). Played by its player over the
    // connection, or by the computer from the start.
    // A key, when the join brought one, is bound to the seat. The seat's number, or -1 (and the
    // connection is closed) when the table is full.
    int join(const char* name, std::unique_ptr<BNetEndpoint> connection,
             const std::optional<protocol::seatkey>& key = std::nullopt);
    int join(const char* name, seat::bycomputer computer);
    // The seat is given up (in the lobby): its record goes, and the later ones move up one
    // number.
    void leave(int player);
    // The seat is lost (from the deal on): its connection is closed, and nobody plays it until
    // grace passes have gone (0: never). False when it was not live.
    bool lose(int player, int32 grace);
    // The seat of this name as the seats keep it (names are their own, server/names.h), or -1.
    // An empty name names no seat.
    int named(const char* name) const;
    // The seat bound to the key, or -1.
    int keyed(const protocol::seatkey& key) const;

    // What a join from the deal on, under the name and with the key (none: a plain join), may
    // do with the seats, by the rule above: take a seat back, replace the connection of a
    // live one, wait for a live one that may be closing, or nothing.
    enum class claim { take, replace, wait, none };
    struct claimed {
        claim what = claim::none;
        int player = -1;

        bool operator==(const claimed&) const = default;
    };
    claimed claimfor(const char* name, const std::optional<protocol::seatkey>& key) const;
    // The lost seat is played by the computer from now on; false when it was not lost.
    bool playbyserver(int player, seat::bycomputer computer);
    // The lost seat, or one the server plays, is played by its player again over the
    // connection; false (and the connection is closed) when it was neither.
    bool takeback(int player, std::unique_ptr<BNetEndpoint> connection);
    // The live seat is played over the new connection, and the old one is closed; false (and
    // the new one is closed) when it was not live.
    bool replace(int player, std::unique_ptr<BNetEndpoint> connection);

    int count() const { return taken; }
    bool full() const { return taken == protocol::maxplayers; }
    const char* name(int player) const { return list[player].name; }
    seat_state state(int player) const { return list[player].state(); }
    bool live(int player) const { return has(player) && state(player) == seat_state::live; }
    // The record of a seat that is taken (0 <= player < count()).
    seat& at(int player) { return list[player]; }
    const seat& at(int player) const { return list[player]; }
    // The player list as the seat's player sees it.
    protocol::playerlist listfor(int player) const;

private:
    bool has(int player) const
    {
        return player >= 0 && player < protocol::maxplayers && player < taken;
    }
    // Names the record at the next number: taken's old value.
    seat& seatnext(const char* name);

    seat list[protocol::maxplayers];
    int taken = 0;
};
