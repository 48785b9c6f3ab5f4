#pragma once
// The server's own lines: what it tells the players in text line blocks ('@' and the text, see
// game/protocol.h) and logs without the '@'. Each is declared here once, its writer beside its
// reader, as the blocks are; the texts are the wire's and never change.
//
//   line           text                                          sent to
//   seat notice    "<event> : player <n> : [<name>]\n"           everybody, or all but that
//                  event: join, left, lost, back, computer,      seat's player; n is 1..4
//                  again, timeout
//   your number    "you are player <n>\n"                        a player who joins or comes back
//   table full     "the table is full\n"                         a join after the lobby that
//                                                                takes no seat
//   password       "this table needs its password\n"              a join to a private table
//                                                                without its password
//   game start     "Game start\n"                                everybody, before the deal
//   turn clock     "turn clock : <seconds> s\n"                  everybody, after "Game start",
//                                                                when the server has a clock
//   game over      "Game over\n"                                 everybody, after the last table
//   table empty    "the table is empty\n"                        the log alone, after a game
//                                                                when no player is connected
//   result         "result : 1st [a], 2nd [b], 3rd [c], 4th [d]\n"   the log alone, after "Game
//                                                                over": the places given, then
//                                                                whoever still held cards
//   rules          "rules : <the rules in words>\n"              everybody, after "Game start",
//                                                                at a table with rules or a match
//                                                                (game/tablerules.h)
//   standings      "standings : [a] 5, [b] 3, [c] 2, [d] 0\n"    everybody, after the result,
//                                                                at such a table: each seat's
//                                                                total, highest first, ties in
//                                                                seat order
//   match          "match : [a] wins with 10 points\n"           everybody, after the standings
//                                                                that reach the match's points
//   kept           "6 timeouts in this game: the computer        the player whose seat the
//                  plays your seat until it ends\n"              computer keeps to the game's end
//   chat           "[<name>] <text>\n"                           everybody, the sender too: a
//                                                                player's line, relayed
//
// And the lines of the log alone:
//
//   waiting        "Waiting for 4 players\n"                     as the lobby opens
//   cannot listen  "Cannot listen on TCP port <port>: another program holds it, so nobody can
//                  join this table.\n"
//   chat           "<n>:<name> : <text>\n"                       a player's line
//   not relayed    "12 chat lines from <name> not relayed\n"     once a second at most for a seat
//                                                                whose lines came too fast
//   chat dropped   "chat dropped : player <n> : [<name>] reads   once for a connection that
//                  too slowly\n"                                 falls behind
//   slowed         "password guesses from <address>: 5 wrong,    once, when an address's joins
//                  its joins slowed\n"                           are slowed (server/guesses.h)
//   forgotten      "password guesses from <address>: no longer   once it is forgotten: how many
//                  slowed, 31 joins refused\n"                   of its joins were refused
//
// A writer fills a text of at most a block's size (cut to fit, with its zero). A reader takes
// the text of a text line, its '@' gone and its line break kept, says whether it is that line,
// and fills what the line holds only when it is. A line that carries a player's text always
// ends with one line break, the text cut at a character to leave room for it in a text line.

#include "game/protocol.h"
#include "game/tablerules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace notice {

using text = char[protocol::blocksize];

// What happened to a seat.
enum class event {
    join,      // a player took the next seat in the lobby
    left,      // a player left the lobby: the later seats move up
    lost,      // a player's connection is gone during or after a game: the seat waits
    back,      // a player took a lost seat back
    computer,  // the server plays a lost seat from now on
    again,     // the seat asks for another game
    timeout,   // the turn clock ran out: the server made the seat's move for its player
};
void writeseat(text& out, event what, int player, const char* name);
struct seatnotice {
    event what = event::join;
    int player = 0;    // 0..3
    std::string name;  // as the notice gives it
};
bool readseat(const char* line, seatnotice& notice);

void writeyouare(text& out, int player);
bool readyouare(const char* line, int& player);

// The seconds a player has for a move; the reader takes 1 to a day's seconds.
void writeturnclock(text& out, int seconds);
bool readturnclock(const char* line, int& seconds);

// The lines that hold nothing but themselves, and their reader.
constexpr const char* tablefull = "the table is full\n";
constexpr const char* needspassword = "this table needs its password\n";
constexpr const char* gamestart = "Game start\n";
constexpr const char* gameover = "Game over\n";
// The log alone: no player is connected after a game, and the table waits for one.
constexpr const char* tableempty = "the table is empty\n";
bool is(const char* line, const char* which);

// The result of a table of players, from each one's place (0 for the one still holding
// cards) and name.
void writeresult(text& out, const std::uint8_t* place, const char (*names)[protocol::namesize],
                 int players);

void writerules(text& out, const game::tablerules& rules);
bool readrules(const char* line, game::tablerules& rules);

// One seat's total in the standings.
struct standing {
    std::string name;
    int points = 0;
    bool operator==(const standing&) const = default;
};
// The standings line of the players' totals, in its order: highest first, ties in seat order.
void writestandings(text& out, const char (*names)[protocol::namesize], const int* points,
                    int players);
// The totals as the line lists them; a name ends at the last "] " before its points.
bool readstandings(const char* line, std::vector<standing>& table);

void writematch(text& out, const char* name, int points);
bool readmatch(const char* line, standing& winner);

// To the player: the computer plays its seat to the game's end, after that many timeouts in it.
void writekept(text& out, int timeouts);

// A player's chat line, relayed to everybody and logged; said may end with a line break or not.
void writechat(text& out, const char* name, const char* said);
void writechatlog(text& out, int player, const char* name, const char* said);

// The log's own lines.
void writewaiting(text& out);
void writecannotlisten(text& out, int port);
// Lines from the seat's player that came too fast to be relayed (and logged) in the last second.
void writenotrelayed(text& out, int lines, const char* name);
void writechatdropped(text& out, int player, const char* name);
// The joins from an address (or an IPv6 /64) slowed after so many wrong passwords; and once they
// are no longer slowed, how many were refused without an answer meanwhile.
void writeslowed(text& out, const char* address, int wrong);
void writeforgotten(text& out, const char* address, long refused);

}  // namespace notice
