#include "computers.h"

#include "game/text.h"

computers::computers(seats& seated, strategy::level level, int32 grace,
                     const game::tablerules& agreed)
    : seated(seated), level(level), grace(grace), agreed(agreed)
{
    strategy::player::ready(level);
}

seat::bycomputer computers::newplayer(std::uint64_t seed) const
{
    strategy::player computer(level, seed);
    computer.follow(agreed);
    return computer;
}

int computers::join(int k)
{
    char name[protocol::namesize];
    format(name, sizeof name, "computer %d", k);
    return seated.join(name, newplayer(0));  // its choices follow the game's seed (newgame())
}

bool computers::lose(int player)
{
    return seated.lose(player, grace);
}

bool computers::sitin(int p, std::uint64_t seed)
{
    seat::bynobody* waiting = seated.at(p).nobody();
    if (waiting == nullptr || waiting->grace == 0 || --waiting->grace > 0)
        return false;
    seated.playbyserver(p, newplayer(seed + std::uint64_t(p)));
    return true;
}

void computers::newgame(std::uint64_t seed)
{
    for (int p = 0; p < seated.count(); p++) {
        if (strategy::player* computer = playing(p))
            *computer = newplayer(seed + std::uint64_t(p));
    }
}

void computers::pass(rules& judge, std::uint64_t seed, const std::function<void(int)>& satin)
{
    for (int p = 0; p < seated.count(); p++) {
        if (sitin(p, seed)) {
            show(p, judge.players(), judge.table.seenby(p));
            satin(p);
        }
    }
    for (int p = 0; p < seated.count(); p++) {
        if (auto m = move(p))
            judge.accept(p, *m);
    }
}

strategy::player* computers::playing(int p)
{
    if (seat::bycomputer* computer = seated.at(p).computer())
        return computer;
    seatplayer* player = seated.at(p).player();
    return player != nullptr && player->standin ? &*player->standin : nullptr;
}

bool computers::show(int p, int players, const protocol::tablestate& state)
{
    strategy::player* computer = playing(p);
    if (computer == nullptr)
        return false;
    computer->observe(p, players, state);
    // A player the computer stands in for is still sent what its seat sees.
    return seated.at(p).computer() != nullptr;
}

std::optional<uint8> computers::move(int p)
{
    strategy::player* computer = playing(p);
    if (computer == nullptr || !computer->due())
        return std::nullopt;
    return computer->choose();
}
