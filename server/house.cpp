/*
 * Each seat's computer player lives in an optional: lose() empties it and starts the grace
 * countdown, waited() counts it down once a pass, and sitin() or newgame() build the player from a
 * seed plus the seat number, so that seats with one seed still differ.
 */
#include "house.h"

void house::lose(int player)
{
    seat[player].reset();
    waiting[player] = grace;
}

void house::release(int player)
{
    seat[player].reset();
    waiting[player] = 0;
}

bool house::waited(int player)
{
    if (waiting[player] == 0)
        return false;
    // With a grace of 0, lose() leaves waiting at 0, so waited() never reports true.
    return --waiting[player] == 0;
}

void house::sitin(int player, std::uint64_t seed)
{
    waiting[player] = 0;
    seat[player].emplace(level, seed + std::uint64_t(player));
}

void house::newgame(std::uint64_t seed)
{
    for (int p = 0; p < protocol::maxplayers; p++) {
        if (seat[p])
            seat[p].emplace(level, seed + std::uint64_t(p));
    }
}

void house::show(int player, int players, const protocol::tablestate& table)
{
    if (seat[player])
        seat[player]->observe(player, players, table);
}

std::optional<uint8> house::move(int player)
{
    if (!seat[player] || !seat[player]->due())
        return std::nullopt;
    return seat[player]->choose();
}
