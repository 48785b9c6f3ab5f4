#pragma once
// The server application: the lobby, the game and the quit, all run from the constructor
// on the main thread; the log window runs on its own thread.

#include "app/Application.h"
#include "app/Messenger.h"
#include "net/NetEndpoint.h"
#include "server/rules.h"

#include <atomic>

class rukwindow;

class rukapp : public BApplication {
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

    bool join(BNetEndpoint* endpoint);
    void sendlist();
    // Reads one block from the player, relays it when it is a text line; true when a
    // whole block came.
    bool poll(int player);
    void relay(int player);
    void sendcards();

    void send(int player, const char* block);
    // Sends a text line to everybody and logs it without its '@'.
    void tellall(const char* line);
    void mprint(const char* text);

    rukwindow* window = nullptr;
    BMessenger windowtarget;  // stays safe to use after the window has gone
    BMessenger logtarget;
    BNetEndpoint listener{SOCK_STREAM};
    BNetEndpoint* conn[protocol::maxplayers] = {};
    char buf[protocol::blocksize];
    char name[protocol::maxplayers][protocol::namesize] = {};
    rules game;
};
