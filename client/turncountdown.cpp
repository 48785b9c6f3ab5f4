/*
 * Turns the start of this client's turn and the server's limit into countdown lines: table() marks
 * the turn and tick() words it.
 */
#include "turncountdown.h"

void turncountdown::table(bool mine, bigtime_t now)
{
    if (!mine) {
        since = -1;
    } else if (since < 0) {
        // Only the first state of a turn sets since.
        since = now;
        shown = -1;
    }
}

std::string turncountdown::tick(bigtime_t now)
{
    if (limit <= 0 || since < 0)
        return "";
    constexpr bigtime_t second = 1000000;
    const bigtime_t left = since + bigtime_t(limit) * second - now;
    // Whole seconds, rounded up: "1 s left" until the time is out.
    const int seconds = left <= 0 ? 0 : int((left + second - 1) / second);
    if (seconds > shownfrom || seconds == shown)
        return "";
    shown = seconds;
    return "your turn: " + std::to_string(seconds) + " s left";
}
