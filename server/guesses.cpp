/*
 * Keeps a record of wrong passwords for each address in a map. wrong() counts them and, from the
 * fifth on, sets a wait that doubles up to its cap. answer() lets a join through only once that
 * wait has passed, and counts the joins it turns away. forget() sweeps out stale records, and
 * every removal goes through drop(), which logs what a slowed address was refused.
 */
#include "guesses.h"

#include "game/notices.h"

#include <algorithm>

bool guesses::answer(const peer& from, bigtime_t now)
{
    const auto at = known.find(from);
    // An address with no record, or with fewer than forgiven wrong passwords, is answered at once
    // and its record is left unchanged.
    if (at == known.end() || at->second.wrong < forgiven)
        return true;
    record& r = at->second;
    if (now < r.next) {
        r.refused++;
        return false;
    }
    // Each answer pushes the next one a full wait away, so a slowed address gets one answer per
    // wait however often it joins.
    r.next = now + r.wait;
    return true;
}

void guesses::wrong(const peer& from, bigtime_t now)
{
    // When the map is full, a new address makes room by dropping the one whose last wrong password
    // is oldest; an address already in the map never triggers this.
    if (known.size() >= remembered && known.find(from) == known.end())
        drop(std::min_element(known.begin(), known.end(), [](const auto& a, const auto& b) {
            return a.second.last < b.second.last;
        }));
    record& r = known[from];
    r.wrong++;
    r.last = now;
    if (r.wrong < forgiven)
        return;
    // The fifth wrong password gives 2 s, the sixth 4 s, then 8, 16 and 32 s, and from the tenth
    // on min(64 s, 60 s) = 60 s.
    r.wait = r.wrong == forgiven ? firstwait : std::min(2 * r.wait, longestwait);
    r.next = now + r.wait;
    if (r.wrong == forgiven) {
        notice::text line;
        notice::writeslowed(line, from.text().c_str(), r.wrong);
        logline(line);
    }
}

void guesses::forget(bigtime_t now)
{
    constexpr bigtime_t sweep = 1'000'000;
    if (now - swept < sweep)
        return;
    swept = now;
    for (auto at = known.begin(); at != known.end();) {
        // The next iterator is taken before drop() erases the current entry.
        const auto next = std::next(at);
        if (now - at->second.last >= memory)
            drop(at);
        at = next;
    }
}

bool guesses::slowed(const peer& from) const
{
    const auto at = known.find(from);
    return at != known.end() && at->second.wrong >= forgiven;
}

void guesses::drop(std::map<peer, record>::iterator at)
{
    if (at->second.wrong >= forgiven) {
        notice::text line;
        notice::writeforgotten(line, at->first.text().c_str(), at->second.refused);
        logline(line);
    }
    known.erase(at);
}
