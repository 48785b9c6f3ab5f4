#pragma once
// The table protocol: what crosses between the server and a player, in blocks of exactly 256
// bytes on one TCP connection per player. Byte 0 names the kind; no field is wider than one
// byte, so there is no byte order. Bytes behind a block's last field mean nothing, but for what our
// clients add to a join request behind its name.
//
//   kind            way               offset      field                        a reader takes
//   join request    client -> server  0           'J'
//                                     1..16       name, ends with 0            15 bytes kept, at a
//                                                                              character's start;
//                                                                              empty: the server
//                                                                              names the player
//   (our clients                      17..24      seat key mark "\x7Fruk-key"
//    add, behind                      25..40      seat key, 16 bytes           not all zeros
//    the name)                        41..48      password mark "\x7Fruk-pwd"
//                                     49..112     password, ends with 0        1..63 bytes and
//                                                                              its 0; empty: none
//   player list     server -> client  0           'J'
//                                     1           the recipient's number       0..n-1
//                                     2           n, players joined            1..4
//                                     3 + 16k     name of player k, 16 bytes   15 chars kept
//                                     3 + 16n     0
//   text line       both ways         0           '@'
//                                     1..255      text, ends with 0            cut at byte 255
//   move            client -> server  0           'P'
//                                     1           move byte: 0x00 draw, a card byte to play
//                                                 it, 0xF1..0xF4 a colour for the wild on top
//   table state     server -> client  0           'C'
//   (n players;                       1           turn, signed; -1: game over  any
//    offsets for                      2           flags (the bits of flag)     any
//    n = 4 beside)                    3           drawnum, signed              any
//                                     4 + k       place of player k  (4..7)    any
//                                     4 + n       draw pile count    (8)       any
//                                     5 + n       discard pile count (9)       any
//                                     6 + n + k   hand count of k    (10..13)  0..108
//                                     6 + 2n      top card           (14)      any
//                                     7 + 2n      the recipient's hand (15..), then 0
//   server quit     server -> client  0           'Q'
//
// A seat key or a password counts only behind its mark; a join request without the mark has
// none, which is what a client that fills only the name sends, whatever lies behind it. Behind
// its mark, a key of zeros or a password with no end within its field is no join request.
//
// Each kind has its writer and its reader side by side below. A writer fills the whole block,
// zeros behind the fields. A reader says whether the block is of its kind and within the
// ranges above, and changes nothing it was given when it is not; it never reads or writes
// outside the block or the fields it fills.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace protocol {

constexpr int port = 60001;
constexpr std::size_t blocksize = 256;
constexpr int maxplayers = 4;
constexpr std::size_t namesize = 16;  // 15 characters and the terminating zero
constexpr int handsize = 108;         // a hand can hold the whole deck
constexpr std::size_t keysize = 16;
constexpr std::size_t passwordsize = 64;  // 63 bytes and the terminating zero

using block = std::span<char, blocksize>;
using constblock = std::span<const char, blocksize>;

enum class kind : char {
    none = 0,     // a block already handled
    join = 'J',   // join request, and the player list
    text = '@',   // text line
    move = 'P',   // move
    table = 'C',  // table state
    quit = 'Q',   // server quit
};

// Move bytes besides a card byte.
constexpr std::uint8_t draw = 0x00;
constexpr std::uint8_t colourchoice = 0xF0;  // plus the colour 1..4
// The colour a move byte names when it is read as a colour choice: its low four bits.
constexpr int chosencolour(std::uint8_t move)
{
    return move & 0x0F;
}

// Bits of the table state's flags.
enum flag : std::uint8_t {
    reversed = 0x01,      // the turn passes downward
    skipping = 0x02,      // the player in turn is being passed over and may not move
    drawtwoopen = 0x04,   // a draw two's penalty is open
    drawfouropen = 0x08,  // a wild draw four's penalty is open
    // Only where the table's rules allow one draw: the player in turn has drawn, and may
    // play a card or draw again, which passes the turn without a card.
    drawn = 0x10,
};

// Where each field lies; nothing outside this header computes an offset.
namespace at {
constexpr std::size_t kind = 0;
constexpr std::size_t joinname = 1;
constexpr std::size_t joinkeymark = 17;
constexpr std::size_t joinkey = 25;
constexpr std::size_t joinpasswordmark = 41;
constexpr std::size_t joinpassword = 49;
constexpr std::size_t listme = 1;
constexpr std::size_t listcount = 2;
constexpr std::size_t listname(int k)
{
    return 3 + namesize * std::size_t(k);
}
constexpr std::size_t text = 1;
constexpr std::size_t movebyte = 1;
constexpr std::size_t tableturn = 1;
constexpr std::size_t tableflags = 2;
constexpr std::size_t tabledrawnum = 3;
constexpr std::size_t tableplace(int k)
{
    return 4 + std::size_t(k);
}
constexpr std::size_t tabledrawcount(int n)
{
    return 4 + std::size_t(n);
}
constexpr std::size_t tablediscardcount(int n)
{
    return 5 + std::size_t(n);
}
constexpr std::size_t tablehandcount(int n, int k)
{
    return 6 + std::size_t(n + k);
}
constexpr std::size_t tabletop(int n)
{
    return 6 + 2 * std::size_t(n);
}
constexpr std::size_t tablehand(int n)
{
    return 7 + 2 * std::size_t(n);
}
}  // namespace at

// The biggest table state still fits its block with its closing zero.
static_assert(at::tablehand(maxplayers) + handsize < blocksize);

inline kind kindof(constblock b)
{
    return kind(b[at::kind]);
}
// Marks a block as handled: its kind becomes none.
inline void forget(block b)
{
    b[at::kind] = char(kind::none);
}

// The marks in front of a join request's seat key and password: eight bytes each, the first a
// DEL, which no name or zero filling begins with.
constexpr char keymark[] = "\x7Fruk-key";
constexpr char passwordmark[] = "\x7Fruk-pwd";
constexpr std::size_t marksize = sizeof keymark - 1;
static_assert(sizeof passwordmark - 1 == marksize && at::joinkeymark + marksize == at::joinkey &&
              at::joinkey + keysize + marksize == at::joinpassword &&
              at::joinpassword + passwordsize <= blocksize &&
              at::joinname + namesize == at::joinkeymark);

// A seat key: what shows that a join comes from the program that first took the seat.
using seatkey = std::array<std::uint8_t, keysize>;
// What our clients add to a join request; a request without them is a plain one.
struct joinextras {
    std::optional<seatkey> key;
    std::optional<std::string> password;  // 1..63 bytes

    bool operator==(const joinextras&) const = default;
};

// Join request. name: the player's name, cut to 15 characters; empty asks to be named.
void writejoin(block b, const char* name, const joinextras& extras = {});
bool readjoin(constblock b, char (&name)[namesize]);
bool readjoin(constblock b, char (&name)[namesize], joinextras& extras);

// Player list, as player myno sees it.
struct playerlist {
    std::int32_t myno = -1;  // the recipient's own number; -1 until a list has told it
    std::int32_t players = 0;
    char name[maxplayers][namesize] = {};

    bool operator==(const playerlist&) const = default;
};
void writelist(block b, const playerlist& list);
bool readlist(constblock b, playerlist& list);

// Text line: '@' and the formatted text, cut to fit the block.
[[gnu::format(printf, 2, 3)]] void writetext(block b, const char* pattern, ...);
bool readtext(constblock b, char (&text)[blocksize]);

// Move.
void writemove(block b, std::uint8_t move);
bool readmove(constblock b, std::uint8_t& move);

// Table state, as the player who holds hand sees it.
struct tablestate {
    std::int8_t turn = -1;  // -1: nobody, before the first table state and after the game
    std::uint8_t flags = 0;
    std::int8_t drawnum = 0;
    std::int8_t place[maxplayers] = {};  // 0 still playing, else the finishing place
    std::uint8_t drawcount = 0;
    std::uint8_t discardcount = 0;
    std::uint8_t handcount[maxplayers] = {};
    std::uint8_t top = 0;
    std::uint8_t hand[handsize] = {};  // the recipient's, handcount[recipient] of them

    bool operator==(const tablestate&) const = default;
};
// For a table of players (1..4) and the recipient me among them.
void writetable(block b, const tablestate& state, int players, int me);
bool readtable(constblock b, int players, int me, tablestate& state);

// Server quit.
void writequit(block b);
inline bool readquit(constblock b)
{
    return kindof(b) == kind::quit;
}

// The chat commands: text lines that a player sends as it would chat, which the server answers
// instead of relaying them. Written as they stand (a client may end them with a line break).
constexpr const char* againline = "/again";  // once a game is over: another game, please
constexpr const char* fillline = "/fill";    // in the lobby: computer players in the free seats
// Whether a text line's text is the command, exactly, with or without a line break at its end.
bool readcommand(const char* text, const char* command);

}  // namespace protocol
