#pragma once
// The card byte: colour in the high nibble (1..4, 0 for a wild card whose colour is not
// chosen yet), value in the low nibble. No card byte is 0.

#include <cstdint>

namespace card {

enum value : std::uint8_t {
    reverse = 10,
    skip = 11,
    drawtwo = 12,
    wild = 13,
    wilddrawfour = 14,
};

constexpr std::uint8_t back = 0xFF;  // drawn face down

constexpr int colour(std::uint8_t c) { return c >> 4; }
constexpr int value(std::uint8_t c) { return c & 0x0F; }
// A wild card of either kind whose colour has not been chosen.
constexpr bool uncoloured(std::uint8_t c) { return c <= 0x0F; }
// Either wild kind, coloured or not.
constexpr bool wildkind(std::uint8_t c) { return value(c) > drawtwo; }
constexpr std::uint8_t withcolour(std::uint8_t c, int colour)
{
    return std::uint8_t(((colour & 0x0F) << 4) | value(c));
}

// The play rule, the same for the server and both clients: may c be laid on top while a
// draw takes drawnum cards? With a penalty open (any drawnum but 1), only the same value
// may follow.
constexpr bool playable(std::uint8_t c, std::uint8_t top, int drawnum)
{
    if (drawnum != 1)
        return value(c) == value(top);
    return uncoloured(c) || colour(c) == colour(top) || value(c) == value(top);
}

}  // namespace card
