#pragma once
// The table protocol: 256-byte blocks whose first byte names the kind.

#include <cstddef>
#include <cstdint>

namespace protocol {

constexpr int port = 60001;
constexpr std::size_t blocksize = 256;
constexpr int maxplayers = 4;
constexpr std::size_t namesize = 16;  // 15 characters and the terminating zero
constexpr int handsize = 108;         // a hand can hold the whole deck

enum kind : char {
    join = 'J',   // join request, and the player list
    text = '@',   // text line
    move = 'P',   // move
    table = 'C',  // table state
    quit = 'Q',   // server quit
};

// Move bytes besides a card byte.
constexpr std::uint8_t draw = 0x00;
constexpr std::uint8_t colourchoice = 0xF0;  // plus the colour 1..4

// Bits of the table state's flags.
enum flag : std::uint8_t {
    reversed = 0x01,
    skipping = 0x02,
    drawtwoopen = 0x04,
    drawfouropen = 0x08,
};

// Player list: byte 1 the recipient's number, byte 2 the count n, then n names.
constexpr std::size_t listname(int k) { return 3 + namesize * std::size_t(k); }

// Table state for n players.
constexpr std::size_t tableturn = 1;
constexpr std::size_t tableflags = 2;
constexpr std::size_t tabledrawnum = 3;
constexpr std::size_t tableplace(int k) { return 4 + std::size_t(k); }
constexpr std::size_t tabledrawcount(int n) { return 4 + std::size_t(n); }
constexpr std::size_t tablediscardcount(int n) { return 5 + std::size_t(n); }
constexpr std::size_t tablehandcount(int n, int k) { return 6 + std::size_t(n + k); }
constexpr std::size_t tabletop(int n) { return 6 + 2 * std::size_t(n); }
constexpr std::size_t tablehand(int n) { return 7 + 2 * std::size_t(n); }

}  // namespace protocol
