#include "rukaiapp.h"

#include "ai/rukaiwindow.h"
#include "display/display.h"
#include "strategy/pacing.h"

#include <ctime>

rukaiapp::rukaiapp(const clientargs& args, strategy::level level)
    : clientapp("application/x-vnd.Kolm-rukai", "ruk_client_ai",
                "A computer player for the four-player card game.", "raver", args),
      level(level)
{
    strategy::player::ready(level);
    open(new rukaiwindow(BRect(100, 100, 499, 399)));
    client();
}

bigtime_t rukaiapp::patience() const
{
    return display::headless() ? 60'000'000 : 0;
}

clientapp::farewell rukaiapp::parting(ending how) const
{
    return how == ending::lost ? farewell::stay : farewell::close;
}

void rukaiapp::gamestart()
{
    newplayer();
    clientapp::gamestart();
}

void rukaiapp::newplayer()
{
    ai.emplace(level, std::uint64_t(std::time(nullptr)));
    ai->follow(state.rules);  // told in the rules line before the deal
}

void rukaiapp::tabletaken(const gamestate& before)
{
    if (state.beginsanother(before))
        newplayer();  // what it saw was another game
    if (ai)
        ai->observe(state.myno, state.players, state);
}

void rukaiapp::move()
{
    if (state.turn >= 0 || state.discardcount == 0) {
        againwait = strategy::patience;
        aiplay();
        return;
    }
    if (againwait > 0 && --againwait == 0) {
        sendtext(protocol::againline);
        againwait = -1;
    }
}

void rukaiapp::aiplay()
{
    if (ai && ai->due())
        sendmove(ai->choose());
}
