#pragma once
// The server application: the lobby, the game and the quit, all run from the constructor
// on the main thread; the log window runs on its own thread. The application owns the
// connections; what the blocks it reads mean, and what becomes of a seat whose connection is
// lost, is the dealer's business. Its parts: rukapp.cpp (start, end, log), lobby.cpp, game.cpp,
// connections.cpp (new and lost connections, reads and sends).

#include "net/NetEndpoint.h"
#include "program/gameapp.h"
#include "server/announcement.h"
#include "server/arrivals.h"
#include "server/dealer.h"

class rukapp : public gameapp, private outlet {
public:
    rukapp();
    ~rukapp() override;

    bool QuitRequested() override;

private:
    void server();
    void standby();
    void gamestart();
    void gamemain();
    void gameend();

    // Takes the connections waiting at the listener, waiting up to wait milliseconds for the
    // first, and reads the first blocks of all new connections; a whole first block goes to
    // admit() in the lobby, to readmit() from the deal on.
    void arrive(int32 wait);
    // A new connection with its first block in buf, in the lobby: seated, or closed. Returns
    // whether more players may join.
    bool admit(BNetEndpoint* endpoint);
    // The same from the deal on: it takes a lost seat back, or is told the table is full, or
    // is closed without an answer.
    void readmit(BNetEndpoint* endpoint);
    // The endpoint becomes the connection of the seat: its reads never wait.
    void seat(int player, BNetEndpoint* endpoint);
    // Closes the connections found lost during the pass, by a read or by a send, and has the
    // dealer tell each loss once.
    void settle();
    // The first seat whose connection is found lost and not yet closed, or -1.
    int lostseat() const;
    // Reads one block from the player into buf; true when a whole block came.
    bool receive(int player);
    // Reads one block from each player; text lines are relayed, all else is dropped.
    void relaychat();

    void send(int player, const char* block) override;
    void log(const char* text) override;
    void vacate(int player) override;

    BNetEndpoint listener{SOCK_STREAM};
    BNetEndpoint* conn[protocol::maxplayers] = {};  // null once the seat is lost
    arrivals newcomers;
    char buf[protocol::blocksize];
    dealer table{*this};
    // Told the seats taken and whether a game is on in every pass.
    announcement announced;
};
