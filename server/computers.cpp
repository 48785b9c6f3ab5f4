/*
 * Every computer player is made by newplayer(), which fixes the server's level and the table's
 * rules, and most go through seeing(), which also gives it the table as its seat sees it. The seat
 * records keep the players made here. pass() first hands lost seats whose grace is over to the
 * computer, then asks each computer seat whether a move is due and offers that move to the rules.
 */
#include "computers.h"

#include "game/text.h"

computers::computers(seats& seated, strategy::level level, bigtime_t grace,
                     const game::tablerules& agreed)
    : seated(seated), level(level), grace(grace), agreed(agreed)
{
    strategy::player::ready(level);
}

strategy::player computers::newplayer(std::uint64_t seed) const
{
    strategy::player computer(level, seed);
    computer.follow(agreed);
    return computer;
}

strategy::player computers::seeing(int player, const rules& judge, std::uint64_t seed) const
{
    // The seat number is added to the seed, so each seat gets its own: seed 100 gives seat 2 the
    // seed 102, which matches what newgame() gives that seat.
    strategy::player computer = newplayer(seed + std::uint64_t(player));
    computer.observe(player, judge.players(), judge.table.seenby(player));
    return computer;
}

int computers::join(int k)
{
    char name[protocol::namesize];
    format(name, sizeof name, "computer %d", k);
    return seated.join(name, newplayer(0));  // its choices follow the game's seed (newgame())
}

bool computers::lose(int player, bigtime_t now, long turn)
{
    // With a grace of 0 no end is passed to the seats, so the lost seat waits with no time limit.
    const std::optional<bigtime_t> end =
        grace > 0 ? std::optional<bigtime_t>(now + grace) : std::nullopt;
    return seated.lose(player, end, turn);
}

void computers::newgame(std::uint64_t seed)
{
    for (int p = 0; p < seated.count(); p++) {
        if (strategy::player* computer = seated.computer(p))
            *computer = newplayer(seed + std::uint64_t(p));
    }
}

void computers::pass(rules& judge, std::uint64_t seed, bigtime_t now,
                     const std::function<void(int)>& satin)
{
    for (int p = 0; p < seated.count(); p++) {
        // The && means seeing() builds a player only for a seat whose grace is over. The table
        // state is read from the rules at that moment.
        if (seated.graceover(p, now) && seated.playbyserver(p, seeing(p, judge, seed)))
            satin(p);
    }
    for (int p = 0; p < seated.count(); p++) {
        strategy::player* computer = seated.computer(p);
        // due() is asked of every computer seat in each pass, so the pacing counts passes and not
        // time.
        if (computer != nullptr && computer->due())
            judge.accept(p, computer->choose());
    }
}

std::uint8_t computers::choose(const rules& judge, std::uint64_t seed) const
{
    // The player built here is thrown away after it chooses. The seat's own computer, if it has
    // one, is left as it was.
    return seeing(judge.table.turn, judge, seed).choose();
}

void computers::standin(int player, const rules& judge, std::uint64_t seed, sitin why)
{
    seated.standin(player, seeing(player, judge, seed), why);
}

bool computers::show(int player, int players, const protocol::tablestate& state)
{
    strategy::player* computer = seated.computer(player);
    // No computer for the seat: the caller sends the block to the connection itself.
    if (computer == nullptr)
        return false;
    computer->observe(player, players, state);
    // A player the computer stands in for is still sent what its seat sees.
    return !seated.live(player);
}
