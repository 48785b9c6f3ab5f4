/*
 * Lets through at most `lines` messages per `second`, timed by a ring of send times, and counts
 * those held back for heldback() to report a second after the first.
 */
#include "chatgate.h"

bool chatgate::let(bigtime_t now)
{
    if (count == lines && now - sent[next] < second) {
        if (held++ == 0)
            heldsince = now;
        return false;
    }
    sent[next] = now;
    next = (next + 1) % lines;
    if (count < lines)
        count++;
    return true;
}

int chatgate::heldback(bigtime_t now)
{
    if (held == 0 || now - heldsince < second)
        return 0;
    const int told = held;
    held = 0;
    return told;
}
