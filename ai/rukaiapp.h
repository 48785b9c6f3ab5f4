#pragma once
// The computer player: the client with a move chosen by aiplay() in every game pass instead
// of the player's clicks. It sends no chat but one line: about a second after a game is
// over it asks for another ("/again"). Without a display nobody would close its window, so
// it gives up after a minute when no server answers. On a screen, its window closes when the
// server closes the table, as nothing is left for it to do; when the connection is lost it
// stays, with the line that says so, until it is closed: no alert, as a computer player has
// nobody at its window to answer one.

#include "client/clientapp.h"
#include "strategy/player.h"

#include <optional>

class rukaiapp : public clientapp {
public:
    explicit rukaiapp(const clientargs& args, strategy::level level = strategy::level::random);

private:
    void gamestart() override;
    void move() override;
    void tabletaken(const gamestate& before) override;
    bigtime_t patience() const override;
    farewell parting(ending how) const override;
    void aiplay();
    // The player of a game that begins, by the table's rules.
    void newplayer();

    strategy::level level;
    std::optional<strategy::player> ai;  // the player of this game, from its start
    int32 againwait = 0;  // passes still to wait before asking for another game; -1 asked
};
