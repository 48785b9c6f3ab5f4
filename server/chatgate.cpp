#include "chatgate.h"

void chatgate::roll(bigtime_t now)
{
    if (sent == 0 || now - start < second)
        return;
    untold += held;
    sent = 0;
    held = 0;
}

bool chatgate::let(bigtime_t now)
{
    roll(now);
    if (sent == 0)
        start = now;
    if (sent < lines) {
        sent++;
        return true;
    }
    held++;
    return false;
}

int chatgate::heldback(bigtime_t now)
{
    roll(now);
    const int told = untold;
    untold = 0;
    return told;
}
