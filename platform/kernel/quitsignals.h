#pragma once
// The signals that ask a program to end, SIGINT and SIGTERM: blocked in every thread and
// taken by the application's signal thread.

#include <csignal>

inline sigset_t quitsignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}
