#include "turnclock.h"

#include "strategy/player.h"

void turnclock::newgame()
{
    turnof = -1;
    finishing = -1;
}

std::optional<turnclock::timeout> turnclock::pass(const rules& judge, std::uint64_t seed)
{
    if (limit == 0 || judge.phase != rules::waiting || judge.table.skipping)
        return std::nullopt;
    const int p = judge.table.turn;
    if (p != turnof) {
        turnof = p;
        left = limit;
        finishing = -1;
    }
    seatplayer* player = seated.at(p).player();
    // The turn the server took over goes on: a draw keeps the turn, and so does a wild card
    // until its colour is chosen.
    const bool goingon = finishing == p;
    if (player == nullptr || player->standin || (!goingon && --left > 0))
        return std::nullopt;
    const protocol::tablestate seen = judge.table.seenby(p);
    strategy::player chooser(level, seed + std::uint64_t(p));
    chooser.follow(agreed);
    chooser.observe(p, judge.players(), seen);
    timeout made{p, chooser.choose(), !goingon, false};
    finishing = p;
    if (goingon)
        return made;
    if (++player->timeouts >= timeoutsinarow) {
        player->standin.emplace(level, seed + std::uint64_t(p));
        player->standin->follow(agreed);
        player->standin->observe(p, judge.players(), seen);
        made.standing = true;
    }
    return made;
}

void turnclock::moved(int player)
{
    if (seatplayer* own = seated.at(player).player())
        own->timeouts = 0;
}

void turnclock::gameover()
{
    afterleft = limit;
}

bool turnclock::after()
{
    return limit > 0 && afterleft > 0 && --afterleft == 0;
}
