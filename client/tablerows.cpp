/*
 * Keeps the join window's list: the found tables, the chosen index and the top row in sight.
 * settables replaces the tables and hands off to move(0), which clamps the choice and scrolls top
 * just enough to show it; keeptop then holds top within the list, so each call ends with both in
 * range.
 */
#include "tablerows.h"

#include "client/serveraddress.h"
#include "game/protocol.h"

#include <algorithm>

std::string rowtext(const foundtable& table)
{
    const std::string host =
        writeaddress(table.host.empty() ? table.address : table.host, table.port);
    const std::string seats = table.seats == foundtable::unknown
                                  ? "seats unknown"
                                  : std::to_string(table.seats) + " of " +
                                        std::to_string(protocol::maxplayers) + " seats taken";
    return host + "   " + seats + ", " + (table.playing ? "playing" : "waiting") +
           (table.full() ? ": full" : "") + (table.privatetable ? ", private" : "") +
           (table.rules.empty() ? "" : "   " + table.rules);
}

void tablerows::settables(std::vector<foundtable> now)
{
    // Remembered by name before the list is replaced, since the old index may point at another
    // table afterwards.
    const std::string was = current() != nullptr ? current()->name : "";
    found = std::move(now);
    choice = found.empty() ? -1 : 0;
    for (std::size_t i = 0; i < found.size(); i++) {
        if (found[i].name == was)
            choice = int(i);
    }
    move(0);
}

const foundtable* tablerows::current() const
{
    return choice >= 0 && choice < int(found.size()) ? &found[std::size_t(choice)] : nullptr;
}

int tablerows::tableat(int row) const
{
    const int table = top + row;
    return row >= 0 && row < shown && table < int(found.size()) ? table : -1;
}

void tablerows::move(int by)
{
    if (found.empty()) {
        choice = -1;
        top = 0;
        return;
    }
    // E.g. with 10 tables and 4 rows, moving the choice to 9 puts top at 6, so tables 6 to 9 are
    // in sight.
    choice = std::clamp(choice + by, 0, int(found.size()) - 1);
    if (choice < top)
        top = choice;
    else if (choice >= top + shown)
        top = choice - shown + 1;
    keeptop();
}

void tablerows::choose(int row)
{
    const int table = tableat(row);
    if (table >= 0)
        choice = table;
}

void tablerows::scroll(int by)
{
    top += by;
    keeptop();
}

void tablerows::keeptop()
{
    // Keeps top from passing the point where the last table fills the bottom row, and at 0 when
    // there are fewer tables than rows.
    top = std::clamp(top, 0, std::max(0, int(found.size()) - shown));
}
