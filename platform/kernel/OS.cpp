#include "OS.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// RUK_SNOOZE_DIVISOR=n makes every snooze n times shorter. The programs count time in
// passes of their loops, not by the clock, so a game plays the same, only faster: tests use
// it to play whole games in less than a minute.
bigtime_t snoozedivisor()
{
    static const bigtime_t divisor = [] {
        const char* text = std::getenv("RUK_SNOOZE_DIVISOR");
        long n = text != nullptr ? std::strtol(text, nullptr, 10) : 1;
        return bigtime_t(n >= 1 && n <= 1000 ? n : 1);
    }();
    return divisor;
}

}  // namespace

status_t snooze(bigtime_t microseconds)
{
    if (microseconds > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds / snoozedivisor()));
    return B_OK;
}

bigtime_t system_time()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
