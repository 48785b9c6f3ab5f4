#pragma once
// Where the dealer's blocks and log lines go: the server application points it at the players'
// connections and the log window; a test or a fuzz target may keep them.

class outlet {
public:
    virtual ~outlet() = default;
    // One 256-byte block to a player, or to every player whose connection is alive when
    // player is negative: a table state, a line of the server's own or the quit block, which
    // a player who falls behind still gets, since relayed chat makes way for it.
    virtual void send(int player, const char* block) = 0;
    // A relayed chat line to every player whose connection is alive. It goes first when a
    // player falls behind: it may be dropped for that player to keep room for the game.
    virtual void relay(const char* block) = 0;
    // A notice of what became of the seat about: relayed as chat is, to everybody, or to all
    // but that seat's own player when toself is false; and one seat's notices go out a few a
    // second at most, the latest waiting for its turn (server/noticegate.h). It goes to the log
    // as it goes out, so that the log shows what the players were told.
    virtual void notify(int about, const char* block, bool toself) = 0;
    // A line for the log.
    virtual void log(const char* text) = 0;
};
