#pragma once
// Texts in fixed buffers: no text a peer sends can make a line overrun its buffer.

#include <cstdarg>
#include <cstddef>
#include <cstdio>

// Formats a text into the buffer, cut to fit.
[[gnu::format(printf, 3, 4)]] inline void format(char* out, std::size_t size, const char* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(out, size, pattern, args);
    va_end(args);
}
