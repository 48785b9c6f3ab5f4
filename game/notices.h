#pragma once
// The server's own lines: what it tells the players in text line blocks ('@' and the text, see
// game/protocol.h) and logs without the '@'. Each is declared here once, its writer beside its
// reader, as the blocks are; the texts are the wire's and never change.
//
//   line           text                                          sent to
//   seat notice    "<event> : player <n> : [<name>]\n"           everybody, or all but that
//                  event: join, left, lost, back, computer,      seat's player; n is 1..4
//                  again
//   your number    "you are player <n>\n"                        a player who joins or comes back
//   table full     "the table is full\n"                         a join after the lobby that
//                                                                takes no seat
//   password       "this table needs its password\n"              a join to a private table
//                                                                without its password
//   game start     "Game start\n"                                everybody, before the deal
//   game over      "Game over\n"                                 everybody, after the last table
//   result         "result : 1st [a], 2nd [b], 3rd [c], 4th [d]\n"   the log alone, after "Game
//                                                                over": the places given, then
//                                                                whoever still held cards
//
// A writer fills a text of at most a block's size (cut to fit, with its zero). A reader takes
// the text of a text line, its '@' gone and its line break kept, says whether it is that line,
// and fills what the line holds only when it is.

#include "game/protocol.h"

#include <cstdint>
#include <string>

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

// The lines that hold nothing but themselves, and their reader.
constexpr const char* tablefull = "the table is full\n";
constexpr const char* needspassword = "this table needs its password\n";
constexpr const char* gamestart = "Game start\n";
constexpr const char* gameover = "Game over\n";
bool is(const char* line, const char* which);

// The result of a table of players, from each one's place (0 for the one still holding
// cards) and name.
void writeresult(text& out, const std::uint8_t* place, const char (*names)[protocol::namesize],
                 int players);

}  // namespace notice
