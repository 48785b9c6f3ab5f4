#pragma once
// A client without a connection, for the fuzz targets: blocks reach it the way its lobby and
// game loops hand them on, its window (headless) takes in and draws every table state and
// text line, and every move it would send, asked for by a click or chosen by the computer
// player, is checked before it could leave.

#include "app/Messenger.h"
#include "client/clientapp.h"
#include "client/narration.h"
#include "interface/View.h"

#include <condition_variable>
#include <mutex>

namespace fuzz {

class fuzzclient : public clientapp {
public:
    fuzzclient();

    // Forgets the game and empties the log, as a new client would start.
    void restart();
    // The lobby's pass with the block; false when it ends the lobby.
    bool lobbypass(protocol::block block) { return lobbyblock(block); }
    // A game pass in which the block was read; false when it ends the game.
    bool gamepass(const char* block);
    // The game pass after the last block.
    void lastpass();
    // Waits until the window has handled everything sent to it so far.
    void catchup();

private:
    void move() override;
    // Every table and text line taken in is told in words, as the person's client tells it.
    void tabletaken(const gamestate& before) override { teller.between(before, state); }
    void textline(const char* text) override
    {
        teller.notice(text, state);
        clientapp::textline(text);
    }

    narrator teller;

    // A handler in the window's looper, so that its messages run after the client's.
    class windowside : public BHandler {
    public:
        void MessageReceived(BMessage* message) override;
        void wait();

        BView* log = nullptr;

    private:
        std::mutex lock;
        std::condition_variable reached;
        bool done = false;
    };

    windowside inwindow;
    BMessenger towindow;                  // to inwindow, in the window's looper
    char held[protocol::blocksize] = {};  // the game loop's block, kept between passes
};

}  // namespace fuzz
