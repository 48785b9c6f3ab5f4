#pragma once
// The 108 cards in their order before any shuffle: for each colour the values 0..12, then
// 1..12 again; then four wild cards and four wild draw fours.

#include "game/card.h"
#include "game/protocol.h"

#include <array>
#include <cstdint>

constexpr int decksize = 108;
// A hand can hold the whole deck, and no more.
static_assert(protocol::handsize == decksize);

constexpr std::array<std::uint8_t, decksize> make_deck()
{
    std::array<std::uint8_t, decksize> cards{};
    int n = 0;
    for (int colour = card::red; colour <= card::colours; colour++) {
        for (int value = 0; value <= card::drawtwo; value++)
            cards[n++] = card::make(colour, value);
        for (int value = 1; value <= card::drawtwo; value++)
            cards[n++] = card::make(colour, value);
    }
    for (int wild : {card::wild, card::wilddrawfour}) {
        for (int i = 0; i < 4; i++)
            cards[n++] = card::make(card::nocolour, wild);
    }
    return cards;
}

inline constexpr std::array<std::uint8_t, decksize> deck = make_deck();
