#pragma once
// The card byte, the one place that knows it: the colour in the high nibble (1..4, 0 for a
// wild card whose colour is not chosen yet), the value in the low nibble. No card byte is 0,
// so 0 can end a list of cards and stand for a draw.

#include <cstdint>

namespace card {

// The four colours, by the names the table shows them in.
enum colour_t : int {
    nocolour = 0,  // a wild card before its colour is chosen
    red = 1,
    blue = 2,
    yellow = 3,
    green = 4,
};
constexpr int colours = 4;

enum value_t : int {
    lastnumber = 9,  // number cards are 0..9
    reverse = 10,
    skip = 11,
    drawtwo = 12,
    wild = 13,
    wilddrawfour = 14,
};

constexpr std::uint8_t back = 0xFF;  // drawn face down

constexpr std::uint8_t make(int colour, int value)
{
    return std::uint8_t(((colour & 0x0F) << 4) | (value & 0x0F));
}
constexpr int colour(std::uint8_t c)
{
    return c >> 4;
}
constexpr int value(std::uint8_t c)
{
    return c & 0x0F;
}
// A wild card of either kind whose colour has not been chosen.
constexpr bool uncoloured(std::uint8_t c)
{
    return colour(c) == nocolour;
}
// Either wild kind, coloured or not.
constexpr bool wildkind(std::uint8_t c)
{
    return value(c) > drawtwo;
}
constexpr std::uint8_t withcolour(std::uint8_t c, int colour)
{
    return make(colour, value(c));
}
// A card as it lies in the deck: a wild card loses the colour chosen for it.
constexpr std::uint8_t asdealt(std::uint8_t c)
{
    return wildkind(c) ? make(nocolour, value(c)) : c;
}

// The play rule, the same for the server and both clients: may c be laid on top while a
// draw takes drawnum cards? With a penalty open (any drawnum but 1), only the same value
// may follow, and only where the table's rules stack the draws; without stacking nothing does.
constexpr bool playable(std::uint8_t c, std::uint8_t top, int drawnum, bool stacking = true)
{
    if (drawnum != 1)
        return stacking && value(c) == value(top);
    return uncoloured(c) || colour(c) == colour(top) || value(c) == value(top);
}

// What a card's face says: one word, or two, one above the other, for the wild draw four.
struct facewords {
    const char* first;
    const char* second = nullptr;
};
constexpr facewords face(int value)
{
    constexpr const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    if (value >= 0 && value <= lastnumber)
        return {digits[value]};
    switch (value) {
    case reverse:
        return {"Rev"};
    case skip:
        return {"Skip"};
    case drawtwo:
        return {"Draw"};
    case wild:
        return {"Wild"};
    default:  // the wild draw four, and 15, which no card has, looks the same
        return {"Wild", "Draw"};
    }
}

// The short sign in a card's top left corner, where the cards of a hand overlap and leave
// only that corner in sight: the digit, or a sign for the action or the wild kind.
constexpr const char* cornerindex(int value)
{
    constexpr const char* signs[] = {"0", "1", "2",      "3",      "4",  "5", "6", "7",
                                     "8", "9", "\u21C4", "\u2298", "+2", "W", "+4"};
    return value >= 0 && value <= wilddrawfour ? signs[value] : signs[wilddrawfour];
}

// The colour's name, "red" to "green"; "" for none.
constexpr const char* colourname(int colour)
{
    constexpr const char* names[] = {"", "red", "blue", "yellow", "green"};
    return colour >= 1 && colour <= colours ? names[colour] : "";
}

}  // namespace card
