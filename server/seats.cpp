#include "seats.h"

#include "game/text.h"
#include "server/names.h"

#include <cstring>
#include <utility>

static_assert(
    std::is_same_v<std::variant_alternative_t<int(seat_state::live), decltype(seat::playedby)>,
                   seat::byplayer> &&
    std::is_same_v<std::variant_alternative_t<int(seat_state::lost), decltype(seat::playedby)>,
                   seat::bynobody> &&
    std::is_same_v<std::variant_alternative_t<int(seat_state::computer), decltype(seat::playedby)>,
                   seat::bycomputer>);

BNetEndpoint* seat::connection() const
{
    const auto* p = std::get_if<byplayer>(&playedby);
    return p != nullptr ? p->connection.get() : nullptr;
}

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
    s.playedby = seat::byplayer{std::move(connection)};
    s.key = key;
    return taken - 1;
}

int seats::join(const char* name, seat::bycomputer computer)
{
    if (full())
        return -1;
    seat& s = seatnext(name);
    s.playedby = std::move(computer);
    s.serverseat = true;
    return taken - 1;
}

void seats::leave(int player)
{
    if (!has(player))
        return;
    for (int k = player; k + 1 < taken; k++)
        list[k] = std::move(list[k + 1]);
    list[--taken] = seat{};
}

bool seats::lose(int player, int32 grace)
{
    if (!live(player))
        return false;
    list[player].playedby = seat::bynobody{grace};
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
    const int owned = key ? keyed(*key) : -1;
    if (owned >= 0)
        return {live(owned) ? claim::replace : claim::take, owned};
    const int p = named(name);
    if (p < 0 || list[p].key || list[p].serverseat)
        return {};
    return {live(p) ? claim::wait : claim::take, p};
}

bool seats::playbyserver(int player, seat::bycomputer computer)
{
    if (!has(player) || state(player) != seat_state::lost)
        return false;
    list[player].playedby = std::move(computer);
    return true;
}

bool seats::takeback(int player, std::unique_ptr<BNetEndpoint> connection)
{
    if (!has(player) || state(player) == seat_state::live)
        return false;
    list[player].playedby = seat::byplayer{std::move(connection)};
    return true;
}

bool seats::replace(int player, std::unique_ptr<BNetEndpoint> connection)
{
    if (!live(player))
        return false;
    list[player].playedby = seat::byplayer{std::move(connection)};
    return true;
}

protocol::playerlist seats::listfor(int player) const
{
    protocol::playerlist l;
    l.players = taken;
    l.myno = player;
    for (int k = 0; k < taken; k++)
        std::memcpy(l.name[k], list[k].name, protocol::namesize);
    return l;
}
