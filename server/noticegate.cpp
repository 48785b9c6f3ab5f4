/*
 * A token bucket per seat: offer() spends a token or parks the notice in place of any waiting one,
 * and due() releases the parked notice once a token is free. While a notice waits, later offers
 * are parked too, never sent ahead of it.
 */
#include "noticegate.h"

#include <algorithm>
#include <cstring>

bool noticegate::take(bigtime_t now)
{
    if (tokens < burst && now > refilled) {
        const bigtime_t gained = (now - refilled) / every;
        tokens = int(std::min<bigtime_t>(burst, tokens + gained));
        // Only whole quarters are added to refilled, so the remainder carries over: 600 ms after a
        // refill gives 2 tokens and moves refilled on by 500 ms.
        refilled = tokens == burst ? now : refilled + gained * every;
    }
    if (tokens == burst)
        refilled = now;
    if (tokens == 0)
        return false;
    tokens--;
    return true;
}

bool noticegate::offer(const char* notice, bool toself, bigtime_t now)
{
    if (!waiting && take(now))
        return true;
    std::memcpy(waited.data(), notice, waited.size());
    waitingtoself = toself;
    waiting = true;
    return false;
}

bool noticegate::due(bigtime_t now, block& notice, bool& toself)
{
    if (!waiting || !take(now))
        return false;
    notice = waited;
    toself = waitingtoself;
    waiting = false;
    return true;
}
