#pragma once
// Texts in fixed buffers: no text a peer sends can make a line overrun its buffer, or forge one.

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>

// Formats a text into the buffer, cut to fit.
[[gnu::format(printf, 3, 4)]] inline void format(char* out, std::size_t size, const char* pattern,
                                                 ...)
{
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(out, size, pattern, args);
    va_end(args);
}

// The mark that stands for what a text from a peer may not hold: a byte that is no UTF-8, or a
// character that could start a line of its own or turn the text around where others show it.
constexpr char controlmark = '?';

// The length of the UTF-8 character at s, with its code point, or 0 when the bytes there are
// no character: a stray or missing continuation byte, an overlong form, a surrogate, a code
// point beyond U+10FFFF. Reads no further than a zero byte.
inline std::size_t utf8character(const char* s, char32_t& code)
{
    const auto b = [s](int k) { return static_cast<unsigned char>(s[k]); };
    const auto continues = [&b](int k, unsigned low = 0x80, unsigned high = 0xBF) {
        return b(k) >= low && b(k) <= high;
    };
    const unsigned lead = b(0);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF && continues(1)) {
        code = (lead & 0x1F) << 6 | (b(1) & 0x3F);
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong form
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;  // no surrogate
        if (!continues(1, low, high) || !continues(2))
            return 0;
        code = (lead & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;   // no overlong form
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing beyond U+10FFFF
        if (!continues(1, low, high) || !continues(2) || !continues(3))
            return 0;
        code = (lead & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
        return 4;
    }
    return 0;
}

// Whether a peer's text may not hold the character where others show it: a control character
// (C0, DEL, C1 with U+0085), the line and paragraph separators, and every format character of
// Unicode 15 (bidirectional marks, embeddings, overrides and isolates among them) but those that
// emoji need: the zero-width joiner and non-joiner, and the tag characters of flags. Variation
// selectors are no format characters and stay.
inline bool forbidden(char32_t c)
{
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029)
        return true;
    if (c == 0x200C || c == 0x200D || (c >= 0xE0020 && c <= 0xE007F))
        return false;
    struct range {
        char32_t first, last;
    };
    static constexpr range format[] = {
        {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
        {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
        {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
        {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
        {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    };
    for (const range& r : format) {
        if (c >= r.first && c <= r.last)
            return true;
    }
    return false;
}

// Replaces what a peer's text may not hold with controlmark, so that a name or a chat line can
// neither start a line of its own nor reverse what others read, and is valid UTF-8 wherever it
// is shown or kept: every byte that is no UTF-8, and every forbidden character (one mark for the
// whole character). A final line break is kept when asked. The text never grows.
inline void markcontrols(char* text, bool keepfinalbreak)
{
    char* out = text;
    for (const char* c = text; *c != 0;) {
        char32_t code = 0;
        const std::size_t length = utf8character(c, code);
        const bool finalbreak = keepfinalbreak && *c == '\n' && c[1] == 0;
        if (length == 0) {
            *out++ = controlmark;
            c++;
        } else if (forbidden(code) && !finalbreak) {
            *out++ = controlmark;
            c += length;
        } else {
            for (std::size_t k = 0; k < length; k++)
                *out++ = *c++;
        }
    }
    *out = 0;
}

// A whole number in plain digits at the start of rest, taken off it: false, and rest as it was,
// when there is none there or it is above most.
inline bool readdigits(std::string_view& rest, int& value, int most)
{
    std::size_t n = 0;
    long read = 0;
    while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') {
        read = read * 10 + (rest[n++] - '0');
        if (read > most)
            return false;
    }
    if (n == 0)
        return false;
    value = int(read);
    rest.remove_prefix(n);
    return true;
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
