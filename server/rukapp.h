#pragma once
// The server application: the lobby, the game and the quit, all run from the constructor
// on the main thread; the log window runs on its own thread. The application owns the
// connections; what the blocks it reads mean is the dealer's business.

#include "net/NetEndpoint.h"
#include "program/gameapp.h"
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

    // A new connection with its first block in buf: seated, or closed.
    bool admit(BNetEndpoint* endpoint);
    // Reads one block from the player into buf; true when a whole block came.
    bool receive(int player);
    // Reads one block from each player; text lines are relayed, all else is dropped.
    void relaychat();

    void send(int player, const char* block) override;
    void log(const char* text) override;

    BNetEndpoint listener{SOCK_STREAM};
    BNetEndpoint* conn[protocol::maxplayers] = {};
    char buf[protocol::blocksize];
    dealer table{*this};
};
