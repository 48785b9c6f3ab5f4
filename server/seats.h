#pragma once
// Who sits where: one record per seat, numbered 0..3 in the order of joining. This is the
// one home of a seat; the dealer tells the table what changes here, and the server's
// connections are indexed by the same numbers. Nothing here knows the network.
//
// In the lobby a seat is joined and left; one who leaves is taken out and the later seats
// move up, so the numbers stay 0..n-1. From the deal on a seat stays where it is: it is
// lost and taken back under its name, and a live seat is never taken.

#include "game/protocol.h"

// live: a connection plays the seat. lost: nobody does, the seat waits with its cards.
// computer: the server plays the seat itself.
enum class seat_state : std::uint8_t { live, lost, computer };

class seats {
public:
    struct seat {
        char name[protocol::namesize] = {};
        seat_state state = seat_state::live;
    };

    // Seats a player after the others under the name, cut to 15 characters, or under
    // "player<n>" when the name is empty; control bytes in it become '?', and a name that a
    // seat already has gets a number (server/names.h). The seat's number, or -1 when the table
    // is full. The server plays a seat joined in the state computer.
    int join(const char* name, seat_state state = seat_state::live);
    // The seat is given up (in the lobby): the later seats move up one number.
    void leave(int player);
    // The seat is lost (from the deal on); false when it was not live.
    bool lose(int player);
    // The seat of this name as the seats keep it (names are their own), or -1. An empty name
    // names no seat.
    int named(const char* name) const;
    // The seat in that state under this name, or -1: the live seat that a join under its name
    // waits for.
    int under(const char* name, seat_state state) const;
    // The lost seat, or the seat the server plays, that a player of this name takes back, or
    // -1.
    int lostunder(const char* name) const;
    // The lost seat is played by the server from now on; false when it was not lost.
    bool playbyserver(int player);
    // The lost seat, or one the server plays, is live again; false when it was neither.
    bool takeback(int player);

    int count() const { return taken; }
    bool full() const { return taken == protocol::maxplayers; }
    const char* name(int player) const { return list[player].name; }
    seat_state state(int player) const { return list[player].state; }
    bool live(int player) const { return has(player) && list[player].state == seat_state::live; }
    // The player list as the seat's player sees it.
    protocol::playerlist listfor(int player) const;

private:
    bool has(int player) const
    {
        return player >= 0 && player < protocol::maxplayers && player < taken;
    }

    seat list[protocol::maxplayers];
    int taken = 0;
};
