#pragma once
// The server application: the lobby, the games and the quit, all run from the constructor on
// the main thread; the log window runs on its own thread. Who sits where is the seats'
// (server/seats.h), what the blocks mean the dealer's (server/dealer.h), the network the
// connections' (server/connections.h), where the dealer's blocks and log lines go. The
// application runs the passes that join them, one skeleton for the lobby, the game and after
// it.

#include "program/gameapp.h"
#include "server/announcement.h"
#include "server/connections.h"
#include "server/dealer.h"
#include "server/guesses.h"
#include "server/seats.h"

class rukapp : public gameapp {
public:
    explicit rukapp(const serveroptions& options = {});

    bool QuitRequested() override;

    // The program's exit status: 1 when nobody could join, as the server could not listen.
    int status() const { return listening ? 0 : 1; }

private:
    // Where a pass stands: before the first deal, during a game, after a game.
    enum class stage { lobby, game, after };

    void server();
    // Listens, and says where players join; false, said in the log, when nobody can.
    bool listen();
    // The lobby, until four players sit; false when the server quits first.
    bool standby();
    void gamestart();
    void gamemain();
    // After a game: true once every seat has asked for another, false when the server quits.
    bool gameend();

    // One pass: the pause, the dealer's pass in a game, a block from each seat, the losses
    // told, the arrivals taken and the losses told again, the announcement brought up to
    // date. False once the server quits.
    bool pass(stage at);
    // Takes the new connections and their first blocks, waiting up to wait milliseconds
    // for the first connection: admit() in the lobby, readmit() from the deal on.
    void arrive(int32 wait);
    // A new connection with its first block, in the lobby: seated, or closed. Enough once
    // the table is full.
    arrivals::verdict admit(std::unique_ptr<BNetEndpoint>& endpoint, protocol::constblock first);
    // The same from the deal on: it takes a seat back (server/seats.h), or is told the table
    // is full, or is closed without an answer. A plain join request under the name of a live
    // seat without a key waits (later) until the last answer: that seat's connection may be
    // found lost in a moment, when its player has closed and joined again at once. In both, a
    // join without the table's password is told so and closed, and a join from an address
    // slowed for its wrong passwords is closed unanswered until its time comes (server/guesses.h):
    // checked once for a connection, at the answer, so that a held join is not counted twice.
    arrivals::verdict readmit(std::unique_ptr<BNetEndpoint>& endpoint, protocol::constblock first,
                              bool last);
    // Whether the first block is a join request from an address whose time for an answer has
    // not come; it is then refused.
    bool slowed(const BNetEndpoint& endpoint, protocol::constblock first);
    // Whether the join is kept out for its password, with the answer that says so; a wrong
    // password counts against its address.
    bool keptout(const BNetEndpoint& endpoint, protocol::constblock first, protocol::block answer);
    // Has the dealer tell each seat whose connection was found lost, once.
    void telllosses();

    // How long a pass in the lobby waits for a new connection, in milliseconds.
    static constexpr int32 lobbywait = 100;

    seats seated;
    connections door;
    ::dealer dealer;
    guesses guessed;  // wrong passwords, per address
    char buf[protocol::blocksize];
    // Told the seats taken and whether a game is on in every pass.
    announcement announced;
    bool listening = true;
    int port;
    bool privatetable;  // a join must carry the table's password
};
