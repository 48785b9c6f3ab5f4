#pragma once
// A small random generator for the deal and the computer players: each owner keeps its own,
// so that a seed gives the same cards and the same moves whatever else the program draws.
// SplitMix64: 8 bytes of state, good enough for card games, and cheap to copy.

#include <cstdint>

class generator {
public:
    explicit generator(std::uint64_t seed = 0) : state(seed) {}

    std::uint64_t operator()()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

    // A number in 0..n-1, each equally likely (n > 0): the high bits scaled, with the few
    // values that would favour some results drawn again.
    std::uint32_t below(std::uint32_t n)
    {
        for (;;) {
            const std::uint64_t scaled = ((*this)() >> 32) * n;
            const std::uint32_t low = std::uint32_t(scaled);
            if (low >= n || low >= std::uint32_t(-n) % n)
                return std::uint32_t(scaled >> 32);
        }
    }

private:
    std::uint64_t state;
};
