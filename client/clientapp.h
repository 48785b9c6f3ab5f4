#pragma once
// What both clients are: the connection to the server, the client's copy of the game and
// the order of its phases (connect and join, the lobby, the game, the end). All of it runs
// from the application's constructor on the main thread; the window runs on its own thread
// and meets this object through quitflag, request, sb, the locked copy of the game (table())
// and the messages 'draw' and 'prnt' (docs/threads.md).
//
// A program derives from it, opens its window with open() and then calls client(); during
// the game it says in move() what to send in each pass. When the server closes the table or
// the connection is lost, the program says so in its status view (on standard error when
// headless) and, on a screen, as parting() chooses.
//
// A program that had a seat and loses its connection without a quit block tries to take the
// seat back: every 2 seconds it joins again with its seat key (client/seatkeys.h), saying
// "connection lost: trying again" and, once the server seats it, "back at the table". With a
// window it tries until the window is closed; headless it gives up after 60 seconds, and the
// table ends as lost.

#include "client/chatline.h"
#include "client/commandline.h"
#include "client/gamestate.h"
#include "client/seatkeys.h"
#include "net/NetEndpoint.h"
#include "program/gameapp.h"

#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class clientapp : public gameapp {
public:
    // A copy of the game as last taken in, for the window thread.
    gamestate table() const;

    // How the table ended for this program.
    enum class ending {
        closed,      // its window was closed
        serverquit,  // the server sent its quit block
        lost,        // the connection ended without one
        gaveup,      // it stopped trying to reach its server (see patience()), or had no
                     // way to ask where to join
    };
    // 1 when it gave up, or lost its connection with no screen to say so on; else 0.
    int exitstatus() const;

    // The player's last move request (see client/requests.h), taken by the next game pass.
    std::atomic<int32> request{0};
    // The chat line the player entered last, sent by the next pass.
    chatline sb;

protected:
    // program and what are the About box's (gameapp); defaultname is the player's name
    // unless the command line gives one.
    clientapp(const char* signature, const char* program, const char* what, const char* defaultname,
              const clientargs& args);

    // What the command line asked for.
    const clientargs& arguments() const { return given; }

    void client();

    virtual void gamestart();
    // Called once in every game pass, after the pass's receive: the place of the move.
    virtual void move() = 0;
    // Called on the main thread after a table state has been taken into state; before is
    // the state it replaced.
    virtual void tabletaken(const gamestate& before) { (void)before; }
    // How long the program keeps trying to reach its server; 0: until its window closes.
    virtual bigtime_t patience() const { return 0; }
    // What the window does, on a screen, once the server has closed the table or the
    // connection is lost: it closes; it stays, with the table and the status view's last
    // line, until it is closed; or it stays and an alert says the same, and closing either
    // closes both.
    enum class farewell { close, stay, alert };
    virtual farewell parting(ending how) const
    {
        (void)how;
        return farewell::alert;
    }
    // Called on the main thread after a player list has been taken into state.
    virtual void listtaken() {}

    // Sends a block; false, with the error line, when the connection did not take it.
    bool send(protocol::constblock block);
    // Sends a move block with the move byte.
    void sendmove(uint8 m);
    // Sends a text line block, as if the player had typed the line.
    void sendtext(const char* line);
    // A text line from the server, without its '@': shown in the status view.
    virtual void textline(const char* text) { mprint(text); }
    // The name, host and port to join with, as the command line would give them.
    void setjoin(const std::string& name, const std::string& server, int serverport);
    // The password of a private table, as "-P" would give it.
    void setpassword(const std::string& given) { password = given; }
    // For the join window: connects once and joins, then reads the server's answer until a
    // player list seats this player (true: the lobby takes the blocks read so far first) or
    // the server quits, the connection ends, or nothing comes within the joining limit (false,
    // with why in a few words: "the table is full", "no such host").
    bool tryseat(std::string& why);
    // The program ends with status 1 instead of joining.
    void giveup() { end = ending::gaveup; }

    // What the loops do with a block from the server, as the lobby's pass takes it at its
    // start: a player list and a text line are taken in and the block is emptied; false
    // when the lobby is over (a server quit, or a table state for the game's first pass).
    bool lobbyblock(protocol::block block);
    // The start of a game pass: a table state read in the pass before is taken in.
    void pendingtable(protocol::block block);
    // A block just read in a game pass: a text line is shown at once; false on a server
    // quit. A table state waits in the block for the next pass.
    bool gameblock(protocol::block block);

    // Written only by the main thread, under statelock; the main thread reads it freely.
    gamestate state;

private:
    // Joins and plays until the table ends for this program. It may run again after a lost
    // connection: each join starts a new one.
    ending play();
    // Tells how the table ended, and waits while the window stays.
    void tellend(ending how);
    // False, with how it ended, when the table ended in the lobby; true when a game begins.
    bool standby(ending& how);
    // False when the window closed or the program gave up before the server answered.
    bool join();
    // The join request: the name asked for, the seat key and the table's password.
    void writejoin(protocol::block block);
    // After a lost connection: joins again every 2 seconds until the server seats this player
    // (true), the window is closed, or, headless, a minute has passed (false).
    bool resume();
    // Connects, and while the server cannot be reached says why and tries again.
    bool reach();
    // Waits up to wait, in slices that a closed window ends.
    void pause(bigtime_t wait);
    ending gamemain();
    // Whether the connection has ended: a read found the end of the stream or a reset, or a
    // send found it broken. A pass's read that gives nothing whole ends the table then.
    bool lost() const { return endpoint.IsLost(); }

    // The endpoint as the loops use it: every read returns at once.
    void poll();
    void sendchat();
    void showline(protocol::constblock block);
    void takelist(protocol::constblock block);
    void taketable(protocol::constblock block);
    const clientargs given;
    BNetEndpoint endpoint{SOCK_STREAM};
    std::string host;
    std::string askedname;  // the name this player asks for, whatever the seat is called
    std::string password;   // empty: none
    seatkeys keys;
    std::optional<protocol::seatkey> key;  // for host, port and askedname, once asked for
    bool keyknown = false;
    bool hadseat = false;  // a player list has seated this program
    char buf[protocol::blocksize] = {};
    // Blocks that tryseat() read, for the lobby; once they are there, the join is done.
    std::vector<std::array<char, protocol::blocksize>> held;
    bool seated = false;
    bool connectreported = false;  // the error line of a failed Connect() goes out once
    mutable std::mutex statelock;
    int port;
    ending end = ending::closed;
};
