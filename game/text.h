#pragma once
// Texts in fixed buffers: no text a peer sends can make a line overrun its buffer.

#include <cstdarg>
#include <cstddef>
#include <cstdio>

// Formats a text into the buffer, cut to fit.
[[gnu::format(printf, 3, 4)]] inline void format(char* out, std::size_t size, const char* pattern,
                                                 ...)
{
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(out, size, pattern, args);
    va_end(args);
}

// The mark that stands for a control byte in a text from a peer.
constexpr char controlmark = '?';

// Replaces the control bytes of a peer's text (below 0x20, and 0x7F) with controlmark, so
// that a name or a chat line cannot start a line of its own where others show it. A final
// line break is kept when asked. UTF-8 stays intact: every byte of a multi-byte character
// is 0x80 or above, and the text keeps its length.
inline void markcontrols(char* text, bool keepfinalbreak)
{
    for (char* c = text; *c != 0; c++) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        const bool finalbreak = keepfinalbreak && byte == '\n' && c[1] == 0;
        if ((byte < 0x20 || byte == 0x7F) && !finalbreak)
            *c = controlmark;
    }
}
