#pragma once
// Colours and the constants of the drawing calls.

#include "kernel/OS.h"

struct rgb_color {
    uint8 red;
    uint8 green;
    uint8 blue;
    uint8 alpha;
    bool operator==(const rgb_color&) const = default;
};
