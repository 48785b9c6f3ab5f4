#pragma once
// Basic types, status codes and the sleeping call that the programs use.

#include <cstdint>

using int8 = std::int8_t;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;

using status_t = int32;
using bigtime_t = int64;  // microseconds

enum : status_t {
    B_OK = 0,
    B_ERROR = -1,
    B_TIMED_OUT = -2,
    B_BAD_VALUE = -3,
    B_BAD_PORT_ID = -4,
    B_WOULD_BLOCK = -5,
    B_NO_INIT = -6,
    // Why a connection could not be made: the host's name is not known, or the host answered
    // that nothing listens on the port.
    B_NAME_NOT_FOUND = -7,
    B_CONNECTION_REFUSED = -8,
};

constexpr bigtime_t B_INFINITE_TIMEOUT = INT64_MAX;

// Sleeps the calling thread for the given number of microseconds.
status_t snooze(bigtime_t microseconds);

// Microseconds on a monotonic clock.
bigtime_t system_time();
