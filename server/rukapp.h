#pragma once
// The server application: the lobby, the game and the quit, all run from the constructor
// on the main thread; the log window runs on its own thread. The application owns the
// connections and the window; what the blocks it reads mean is the dealer's business.

#include "app/Application.h"
#include "app/Messenger.h"
#include "net/NetEndpoint.h"
#include "server/dealer.h"

#include <atomic>

class rukwindow;

class rukapp : public BApplication, private outlet {
public:
    rukapp();
    ~rukapp() override;

    bool QuitRequested() override;
    void AboutRequested() override;

    // Set by the log window when it closes; every loop of the server stops on it.
    std::atomic<uint8> quitflag{0};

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

    rukwindow* window = nullptr;
    BMessenger windowtarget;  // stays safe to use after the window has gone
    BMessenger logtarget;
    BNetEndpoint listener{SOCK_STREAM};
    BNetEndpoint* conn[protocol::maxplayers] = {};
    char buf[protocol::blocksize];
    dealer table{*this};
};
