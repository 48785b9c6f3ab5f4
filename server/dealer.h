#pragma once
// What the server does with each block a player sends, apart from the network: the join of
// a new connection, the relay of chat, the moves of the game, and the table states and
// notices that answer them; and what becomes of a seat whose connection is lost. Whatever a
// block holds, it is read within its 256 bytes, and nothing it says can put a card in two
// places or a player number out of range. Who sits where is kept in seats (server/seats.h).
//
// The table plays on: a seat lost during a game is played by the server itself once its grace
// has passed, until its player comes back, and "/fill" in the lobby fills the empty seats with
// players the server plays (server/computers.h); after a game, "/again" from every seat starts
// another at the same table. A player who takes too long over a turn has it made by the server
// (server/turnclock.h), and after too many timeouts the computer plays the seat
// (server/seats.h).
//
// At a game night's table (server/options.h) the table's rules are told after "Game start",
// and after each game the standings and a won match (server/match.h), and the game is recorded
// (server/records.h).

#include "game/notices.h"
#include "server/computers.h"
#include "server/match.h"
#include "server/options.h"
#include "server/outlet.h"
#include "server/rules.h"
#include "server/seats.h"
#include "server/turnclock.h"

#include <string>

class dealer {
public:
    // The table's rules live in the engine's table alone; the computer seats read them there.
    dealer(outlet& out, seats& seated, const serveroptions& options = {})
        : out(out), seated(seated),
          computer(seated, options.level, options.grace, judge.table.rules),
          clock(seated, options.clock), password(options.password), night(options.night()),
          scores(options.matchpoints)
    {
        judge.table.rules = options.rules;
    }

    // Whether the first block is a join request that the table's password keeps out: the table
    // has one, and the request does not carry it. The answer then says so.
    bool keepsout(protocol::constblock first, protocol::block answer) const;
    // A new connection's first block in the lobby: a join request seats it as the next player
    // with its connection (binding its seat key to the seat), with the announcements and
    // player lists that go with it; one with the key of a seat replaces that seat's
    // connection. False when it is not a join request, when the table is full or once the
    // cards are dealt; the connection is then closed.
    bool join(protocol::constblock block, std::unique_ptr<BNetEndpoint> connection);
    // A later block from a seat's player at now: a text line is relayed (chat()), and a move is
    // offered to the rules, which take it only from the player in turn during the game and not
    // while the computer keeps the seat to the game's end; every other block is dropped. A move
    // of the player's own that changes the table ends the computer's standing in for three
    // timeouts ("back"), and the timeouts in a row start again.
    void receive(int player, protocol::constblock block, bigtime_t now);
    // A text line at now is relayed to everybody, the sender included, and logged, with what no
    // peer's text may hold marked (game/text.h) and one line break at its end; every other block
    // is dropped. A seat's lines beyond a few a second are neither relayed nor logged, only
    // counted (server/chatgate.h). Not relayed: "/fill" in the lobby, which fills the table, and
    // "/again" after a game, which asks for another.
    void chat(int player, protocol::constblock block, bigtime_t now);
    // Once a pass at now, in every stage: the log tells how many of each seat's lines were held
    // back in a second that is over.
    void summarise(bigtime_t now);

    // The player's connection is lost at now, and is closed; told once per loss. Before the deal
    // the seat is given up ("left", and the new lists); from the deal on it waits to be taken
    // back ("lost").
    void lose(int player, bigtime_t now);
    // What a new connection's first block from the deal on may do with the seats (see
    // server/seats.h): take a seat back, replace a live seat's connection (comeback() then
    // gives it the connection), wait, or nothing. A block that is no join request claims
    // nothing.
    seats::claimed claimfor(protocol::constblock first) const;
    // The seat is taken back over the connection, or its live connection is replaced by it:
    // the newcomer hears its number, the list and, once the cards are dealt, at once the table
    // as the seat sees it (at a game night's table after the rules line); the others hear that
    // it is back. Nothing of the game changes.
    void comeback(int player, std::unique_ptr<BNetEndpoint> connection);
    // The answer to a first block that takes no seat from the deal on: a join request is told
    // that the table is full (true); anything else gets no answer (false).
    bool refusal(protocol::constblock first, protocol::block answer) const;

    // A text line to the player, or to everybody when whom is negative.
    void tell(int whom, const char* text);
    // A text line to everybody, and to the log.
    void tellall(const char* text);
    // The turn clock's limit to everybody, at a game's start, when the server has a clock.
    void tellclock();
    // Shuffles from the seed and deals to the seated players: the game starts, at a game
    // night's table with the rules line. The first game's first player is player 1, each
    // later game's the one after the last game's.
    void deal(unsigned seed);
    // One game pass at now: the table states when a turn begins, the move the turn clock makes
    // when the player's time is over, the seats the server plays, then the rest of the rules'
    // pass. False once the game is over (the last table states have gone out).
    bool pass(bigtime_t now);
    // The game is over at now: its result goes to the log, at a game night's table its
    // standings and a won match to everybody and its record to the file; and every seat without
    // a player of its own asks for another game.
    void gameover(bigtime_t now);
    // One pass after a game at now: once the turn clock's time has passed since the end, every
    // seat that has not asked for another game asks.
    void afterpass(bigtime_t now);
    // Whether every seat has asked for another game since the last one ended.
    bool everyoneasked() const;
    // Whether no seat's player is connected: nobody to play another game for.
    bool nobodyleft() const;

    // Whether the cards are dealt: from then on seats are lost and taken back, not given up.
    bool started() const { return dealt; }
    int players() const { return seated.count(); }
    const char* name(int player) const { return seated.name(player); }
    bool live(int player) const { return seated.live(player); }
    const seats& seating() const { return seated; }
    const rules& game() const { return judge; }
    rules& game() { return judge; }

private:
    // The seats that the server plays from now on: the empty ones, in the lobby.
    void fill();
    // The player asks for another game; told once per player and game.
    void ask(int player);
    // The turn clock made the move of the player in turn (first: the turn's first move made for
    // it, told as a timeout; else the rest of that turn).
    void timeout(int player, bool first);
    // The notice of what became of the seat, to the log and, relayed as chat is, to everybody
    // or, unless toself, to all but that seat's own player, who hears its number and the list
    // instead.
    void tellseat(notice::event what, int player, bool toself = true);
    // The player's own number, to that seat's player.
    void tellnumber(int player);
    void sendlist(int player);
    void sendlists();
    void sendtable(int player);
    void sendtables();
    // A game night's game is over: the game recorded (first, so that the record is there once
    // the players hear of it), the scores told.
    void score();

    outlet& out;
    seats& seated;
    rules judge;
    computers computer;    // plays the seats the server plays
    turnclock clock;       // makes the moves of players who take too long
    std::string password;  // empty: none
    bool dealt = false;
    int games = 0;  // dealt so far
    std::uint64_t seed = 0;
    bool night;    // a game night's table
    match scores;  // its totals, on the seats
    // The player whose own move the rules took and examine in the next pass, or -1.
    int ownmove = -1;
};
