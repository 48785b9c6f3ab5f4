#pragma once
// Texts in fixed buffers: no text a peer sends can make a line overrun its buffer.

#include "game/protocol.h"

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

// Formats a text into the buffer, cut to fit.
[[gnu::format(printf, 3, 4)]] inline void format(char* out, std::size_t size, const char* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(out, size, pattern, args);
    va_end(args);
}

// The text of a text line block: everything from byte 1 on, ended where the block ends when
// the sender left out the terminating zero.
inline void blocktext(const char* block, char (&text)[protocol::blocksize])
{
    std::memcpy(text, block + 1, protocol::blocksize - 1);
    text[protocol::blocksize - 1] = 0;
}
