#pragma once
// The server application: the lobby, the game and the quit, all run from the constructor
// on the main thread; the log window runs on its own thread. Who sits where and what the
// blocks mean is the dealer's business (server/dealer.h, server/seats.h); the network is
// the connections' (server/connections.h). The application joins the two: rukapp.cpp
// (start, end, arrivals, losses, log), lobby.cpp, game.cpp.

#include "program/gameapp.h"
#include "server/announcement.h"
#include "server/connections.h"
#include "server/dealer.h"

class rukapp : public gameapp, private outlet {
public:
    explicit rukapp(const serveroptions& options = {});

    bool QuitRequested() override;

private:
    void server();
    void standby();
    void gamestart();
    void gamemain();
    // After a game: true once every seat has asked for another, false when the server quits.
    bool gameend();

    // Takes the new connections and their first blocks, waiting up to wait milliseconds
    // for the first connection: admit() in the lobby, readmit() from the deal on.
    void arrive(int32 wait);
    // A new connection with its first block, in the lobby: seated, or closed. Enough once
    // the table is full.
    arrivals::verdict admit(std::unique_ptr<BNetEndpoint>& endpoint, protocol::constblock first);
    // The same from the deal on: it takes a lost seat back, or is told the table is full, or
    // is closed without an answer. A join request under the name of a live seat waits
    // (later) until the last answer: that seat's connection may be found lost in a moment,
    // when its player has closed and joined again at once.
    arrivals::verdict readmit(std::unique_ptr<BNetEndpoint>& endpoint, protocol::constblock first,
                              bool last);
    // Closes the connections found lost during the pass and has the dealer tell each loss
    // once.
    void settle();
    // Reads one block from each player; text lines are relayed, all else is dropped.
    void relaychat();

    void send(int player, const char* block) override;
    void relay(const char* block) override;
    void log(const char* text) override;

    seats seated;
    connections door{seated};
    char buf[protocol::blocksize];
    dealer table;
    // Told the seats taken and whether a game is on in every pass.
    announcement announced;
};
