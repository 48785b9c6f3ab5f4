#include "seats.h"

#include "game/text.h"
#include "server/names.h"

#include <cstring>
#include <utility>

seat_state seat::state() const
{
    if (player)
        return seat_state::live;
    return computer ? seat_state::computer : seat_state::lost;
}

// Callers check full() first. With an empty or fully tidied name, the third seat is called player3
// before it is made unique against the earlier seats only.
seat& seats::seatnext(const char* name)
{
    const int n = taken;
    seat& s = list[n];
    s = seat{};
    format(s.name, sizeof s.name, "%s", name);
    tidyname(s.name);
    if (s.name[0] == 0)
        format(s.name, sizeof s.name, "player%d", n + 1);
    char others[protocol::maxplayers][protocol::namesize];
    for (int k = 0; k < n; k++)
        std::memcpy(others[k], list[k].name, protocol::namesize);
    uniquename(s.name, others, n);
    taken++;
    return s;
}

int seats::join(const char* name, std::unique_ptr<BNetEndpoint> connection,
                const std::optional<protocol::seatkey>& key)
{
    if (full())
        return -1;
    seat& s = seatnext(name);
    s.player = seatplayer{std::move(connection)};
    s.key = key;
    return taken - 1;
}

int seats::join(const char* name, strategy::player computer)
{
    if (full())
        return -1;
    seat& s = seatnext(name);
    s.computer = seatcomputer{std::move(computer), sitin::filled};
    return taken - 1;
}

void seats::leave(int player)
{
    if (!has(player))
        return;
    // Every later seat moves up one: with four taken, leave(1) moves seats 2 and 3 to 1 and 2, so
    // their indexes change.
    for (int k = player; k + 1 < taken; k++)
        list[k] = std::move(list[k + 1]);
    list[--taken] = seat{};
}

bool seats::lose(int player, std::optional<bigtime_t> graceend, long turn)
{
    if (!live(player))
        return false;
    seat& s = list[player];
    s.player.reset();
    // A second loss in the same turn keeps the first deadline, so joining again and losing again
    // within one turn does not lengthen the grace.
    if (s.graceturn != turn || !s.graceend) {
        s.graceend = graceend;
        s.graceturn = turn;
    }
    return true;
}

int seats::named(const char* name) const
{
    if (name[0] == 0)
        return -1;
    // The name as the seat keeps it: a name with control bytes comes back to its seat.
    char kept[protocol::namesize];
    format(kept, sizeof kept, "%s", name);
    tidyname(kept);
    // A name that tidies to nothing matches no seat.
    if (kept[0] == 0)
        return -1;
    for (int p = 0; p < taken; p++) {
        if (std::strcmp(list[p].name, kept) == 0)
            return p;
    }
    return -1;
}

int seats::keyed(const protocol::seatkey& key) const
{
    for (int p = 0; p < taken; p++) {
        if (list[p].key == key)
            return p;
    }
    return -1;
}

seats::claimed seats::claimfor(const char* name, const std::optional<protocol::seatkey>& key) const
{
    // A key that owns a seat wins: replace when that seat is live, take when not. Otherwise the
    // name claims only a seat with no key that is not a server seat, and a live one gives wait.
    // Anything else gives the default claim.
    const int owned = key ? keyed(*key) : -1;
    if (owned >= 0)
        return {live(owned) ? claim::replace : claim::take, owned};
    const int p = named(name);
    if (p < 0 || list[p].key || list[p].serverseat())
        return {};
    return {live(p) ? claim::wait : claim::take, p};
}

bool seats::graceover(int player, bigtime_t now) const
{
    // Only a lost seat whose deadline is set and reached.
    return has(player) && state(player) == seat_state::lost && list[player].graceend &&
           now >= *list[player].graceend;
}

bool seats::playbyserver(int player, strategy::player computer)
{
    if (!has(player) || state(player) != seat_state::lost)
        return false;
    list[player].computer = seatcomputer{std::move(computer), sitin::absent};
    return true;
}

bool seats::takeback(int player, std::unique_ptr<BNetEndpoint> connection)
{
    if (!has(player) || state(player) == seat_state::live || list[player].serverseat())
        return false;
    seat& s = list[player];
    s.player = seatplayer{std::move(connection)};
    if (s.computer && s.computer->why == sitin::absent)
        s.computer.reset();
    return true;
}

bool seats::replace(int player, std::unique_ptr<BNetEndpoint> connection)
{
    if (!live(player))
        return false;
    list[player].player = seatplayer{std::move(connection)};
    return true;
}

seats::timedout seats::timeout(int player)
{
    seat& s = list[player];
    s.timeoutsinarow++;
    s.timeoutsingame++;
    // The in-game count is checked first, so kept wins even when the in-a-row count has also
    // reached away.
    if (s.timeoutsingame >= timeoutskept)
        return timedout::kept;
    return s.timeoutsinarow >= timeoutsaway ? timedout::away : timedout::once;
}

void seats::standin(int player, strategy::player computer, sitin why)
{
    list[player].computer = seatcomputer{std::move(computer), why};
}

bool seats::moved(int player)
{
    seat& s = list[player];
    s.timeoutsinarow = 0;
    if (!s.computer || s.computer->why != sitin::away)
        return false;
    s.computer.reset();
    return true;
}

bool seats::kept(int player) const
{
    return has(player) && list[player].computer && list[player].computer->why == sitin::kept;
}

bool seats::ask(int player)
{
    if (list[player].asked)
        return false;
    list[player].asked = true;
    return true;
}

void seats::newgame()
{
    for (int p = 0; p < taken; p++) {
        seat& s = list[p];
        s.asked = false;
        s.timeoutsingame = 0;
        if (s.computer && s.computer->why == sitin::kept) {
            if (s.player)
                s.computer.reset();
            else
                s.computer->why = sitin::absent;
        }
    }
}

void seats::score(int player, int points)
{
    list[player].points += points;
}

void seats::restartpoints()
{
    for (int p = 0; p < taken; p++)
        list[p].points = 0;
}

bool seats::dropchat(int player)
{
    seatplayer* own = list[player].player ? &*list[player].player : nullptr;
    if (own == nullptr || own->chatdropped)
        return false;
    own->chatdropped = true;
    return true;
}

strategy::player* seats::computer(int player)
{
    return list[player].computer ? &list[player].computer->player : nullptr;
}

protocol::playerlist seats::listfor(int player) const
{
    protocol::playerlist l;
    // Only the taken seats' names are copied; myno tells the receiver its own seat.
    l.players = taken;
    l.myno = player;
    for (int k = 0; k < taken; k++)
        std::memcpy(l.name[k], list[k].name, protocol::namesize);
    return l;
}
