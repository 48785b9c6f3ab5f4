#pragma once
// The 108 cards in their order before any shuffle: for each colour 1..4 the values 0..12,
// then 1..12 again; then four wild cards and four wild draw fours.

#include <array>
#include <cstdint>

constexpr int decksize = 108;

constexpr std::array<std::uint8_t, decksize> make_deck()
{
    std::array<std::uint8_t, decksize> cards{};
    int n = 0;
    for (int colour = 1; colour <= 4; colour++) {
        for (int value = 0; value <= 12; value++)
            cards[n++] = std::uint8_t(colour * 16 + value);
        for (int value = 1; value <= 12; value++)
            cards[n++] = std::uint8_t(colour * 16 + value);
    }
    for (int i = 0; i < 4; i++)
        cards[n++] = 0x0D;
    for (int i = 0; i < 4; i++)
        cards[n++] = 0x0E;
    return cards;
}

inline constexpr std::array<std::uint8_t, decksize> deck = make_deck();
