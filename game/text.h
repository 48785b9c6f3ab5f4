#pragma once
// Texts in fixed buffers: no text a peer sends can make a line overrun its buffer.

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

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

// Whether the text at c begins with a bidirectional control, U+202A to U+202E or U+2066 to
// U+2069 (three bytes each), which would turn the text around it where others show it.
inline bool isbidicontrol(const char* c)
{
    const auto b = [c](int k) { return static_cast<unsigned char>(c[k]); };
    return b(0) == 0xE2 && ((b(1) == 0x80 && b(2) >= 0xAA && b(2) <= 0xAE) ||
                            (b(1) == 0x81 && b(2) >= 0xA6 && b(2) <= 0xA9));
}

// Replaces the control bytes of a peer's text (below 0x20, and 0x7F) with controlmark, so
// that a name or a chat line cannot start a line of its own where others show it, and each
// bidirectional control with one controlmark, so that it cannot reverse what others read. A
// final line break is kept when asked. UTF-8 stays intact: every byte of a multi-byte
// character is 0x80 or above, and only a bidirectional control shortens the text.
inline void markcontrols(char* text, bool keepfinalbreak)
{
    char* out = text;
    for (const char* c = text; *c != 0; c++) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        const bool finalbreak = keepfinalbreak && byte == '\n' && c[1] == 0;
        if (isbidicontrol(c)) {
            *out++ = controlmark;
            c += 2;
        } else {
            *out++ = (byte < 0x20 || byte == 0x7F) && !finalbreak ? controlmark : *c;
        }
    }
    *out = 0;
}

// The length of text cut to at most limit bytes without splitting a UTF-8 character: one that
// would not fit whole is left out whole; bytes that are no character are cut where they fall.
// Reads at most limit + 1 bytes of text, which need not end within them.
inline std::size_t cutlength(const char* text, std::size_t limit)
{
    const auto continues = [text](std::size_t k) {
        return (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80;
    };
    constexpr std::size_t longest_character = 4;
    std::size_t n = strnlen(text, limit + 1);
    if (n <= limit)
        return n;
    n = limit;
    for (std::size_t back = 1; back < longest_character && continues(n); back++)
        n--;
    if ((static_cast<unsigned char>(text[n]) & 0xC0) != 0xC0)
        n = limit;  // no character's first byte there
    return n;
}
