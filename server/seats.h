#pragma once
// Who sits where: one record per seat, numbered 0..3 in the order of joining, with all that the
// server keeps of a seat: its name, its player while connected, the computer while it makes the
// seat's moves, whether it asked for another game, its timeouts and its total at a game night.
// This is the one home of a seat and the one writer of its record: every change is a named
// operation below. The dealer decides what becomes of a seat (server/dealer.h), the connections
// read and write the connection it holds and pace its notices (server/connections.h), and the
// computer seats move the computer player it holds (server/computers.h).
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
//
// The computer plays a seat for one of four reasons, and each says what ends it: filled in the
// lobby (nothing), its player lost for longer than the grace (the player's return), three
// timeouts in a row (a move of the player's own that changes the table), six timeouts in one
// game (the game's end). A player's return ends only the second: a player cannot shake the
// computer off by dropping and coming back.

#include "game/protocol.h"
#include "kernel/OS.h"
#include "net/NetEndpoint.h"
#include "server/chatgate.h"
#include "server/noticegate.h"
#include "strategy/player.h"

#include <memory>
#include <optional>

// Who plays a seat. live: its player, over a connection, though the computer may stand in for
// it. lost: nobody; the seat waits with its cards for its player. computer: the server plays the
// seat itself, and no player of it is connected.
enum class seat_state : std::uint8_t { live, lost, computer };

// Why the computer plays a seat.
enum class sitin : std::uint8_t {
    filled,  // seated by "/fill" in the lobby
    absent,  // its player was lost for longer than the grace
    away,    // its player let the turn clock run out three times in a row
    kept,    // its player let the turn clock run out six times in this game
};

// The seat's player while connected. The connection is null only where a test seats players
// without a network.
struct seatplayer {
    std::unique_ptr<BNetEndpoint> connection;
    bool chatdropped = false;  // a relayed line was dropped for this connection
};

struct seatcomputer {
    strategy::player player;
    sitin why = sitin::filled;
};

struct seat {
    char name[protocol::namesize] = {};
    // The key its player first joined with; none: its name takes it back.
    std::optional<protocol::seatkey> key;
    std::optional<seatplayer> player;      // while connected
    std::optional<seatcomputer> computer;  // while the computer makes the seat's moves
    // Since its last loss: when the computer sits in (none: never), and the turn of that loss,
    // so that a loss in the same turn does not start the grace again.
    std::optional<bigtime_t> graceend;
    long graceturn = -1;
    bool asked = false;      // for another game, since the last one ended
    int points = 0;          // its total at a game night's table (server/match.h)
    int timeoutsinarow = 0;  // ended only by a move of the player's own that changes the table
    int timeoutsingame = 0;
    noticegate notices;  // how often the notices of this seat go out
    chatgate chat;       // how often its player's chat lines go out

    seat_state state() const;
    // The server has played it from the start: nobody takes it.
    bool serverseat() const { return computer && computer->why == sitin::filled; }
    // The connection of its player; null while no player is connected.
    BNetEndpoint* connection() const { return player ? player->connection.get() : nullptr; }
};

class seats {
public:
    // Seats a player after the others under the name, cut to 15 characters, or under
    // "player<n>" when the name is empty, kept as names are kept (server/names.h). Played by its
    // player over the connection, or by the computer from the start ("/fill").
    // A key, when the join brought one, is bound to the seat. The seat's number, or -1 (and the
    // connection is closed) when the table is full.
    int join(const char* name, std::unique_ptr<BNetEndpoint> connection,
             const std::optional<protocol::seatkey>& key = std::nullopt);
    int join(const char* name, strategy::player computer);
    // The seat is given up (in the lobby): its record goes, and the later ones move up one
    // number.
    void leave(int player);
    // The seat's player is lost (from the deal on): its connection is closed, and the computer
    // sits in at graceend (none: never) unless it already plays the seat. A loss in the same turn
    // as the seat's last keeps that loss's graceend. False when it was not live.
    bool lose(int player, std::optional<bigtime_t> graceend, long turn);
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
    // Whether the lost seat's grace is over at now, so that the computer sits in.
    bool graceover(int player, bigtime_t now) const;
    // The lost seat is played by the computer from now on; false when it was not lost, or the
    // computer plays it already.
    bool playbyserver(int player, strategy::player computer);
    // The lost seat, or one the server plays, is played by its player again over the
    // connection (the computer that sat in for the lost player stops); false (and the
    // connection is closed) when it was neither.
    bool takeback(int player, std::unique_ptr<BNetEndpoint> connection);
    // The live seat is played over the new connection, and the old one is closed; false (and
    // the new one is closed) when it was not live.
    bool replace(int player, std::unique_ptr<BNetEndpoint> connection);

    // What a timeout brings: nothing more, or the computer from now on (away, or kept).
    static constexpr int timeoutsaway = 3;
    static constexpr int timeoutskept = 6;
    enum class timedout { once, away, kept };
    // The turn clock made the seat's move: one more timeout in a row and in this game.
    timedout timeout(int player);
    // The computer plays the seat from now on, for the reason given (away or kept).
    void standin(int player, strategy::player computer, sitin why);
    // A move of the player's own changed the table: the timeouts in a row start again, and the
    // computer that stood in for three of them stops; true when it did.
    bool moved(int player);
    // Whether the seat's moves are the computer's until the game ends.
    bool kept(int player) const;

    // The player asks for another game: false when it has asked since the last game ended.
    bool ask(int player);
    // A new game: nobody has asked, no timeouts in it yet, and the computer that kept a seat
    // for the last game gives it back to its player (a player who is gone leaves it to the
    // computer, as a seat whose grace is over).
    void newgame();
    // Points won at a game night's table, on the seat's total; every total back to 0.
    void score(int player, int points);
    void restartpoints();

    // A relayed line was dropped for the seat's connection: true the first time for that
    // connection.
    bool dropchat(int player);
    // The seat's notices, as the connections pace them, and its player's chat lines, as the
    // dealer paces them.
    noticegate& notices(int player) { return list[player].notices; }
    chatgate& chat(int player) { return list[player].chat; }
    // The computer player that makes the seat's moves, for the computer seats to move; null
    // when its player makes them.
    strategy::player* computer(int player);

    int count() const { return taken; }
    bool full() const { return taken == protocol::maxplayers; }
    const char* name(int player) const { return list[player].name; }
    seat_state state(int player) const { return list[player].state(); }
    bool live(int player) const { return has(player) && state(player) == seat_state::live; }
    // The record of a seat that is taken (0 <= player < count()).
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
