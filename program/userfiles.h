#pragma once
// Where the programs keep a person's files between runs: settings under $XDG_CONFIG_HOME/ruk/
// (~/.config/ruk/ without it) and state, such as the windows' places, under
// $XDG_STATE_HOME/ruk/ (~/.local/state/ruk/). A variable that holds no absolute path counts
// as unset, as the XDG rules have it.
//
// A file of lines. One that does not exist yet holds none; one that cannot be read or written
// costs only what it holds and one line on standard error that names it, never the program.
// Writers take the file's lock, so that two programs closing at once (the server's log window
// and the table of `ruk --host`) do not lose each other's lines.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace userfiles {

std::filesystem::path config(const char* name);
std::filesystem::path state(const char* name);
// From now on state() honours a folder that a service manager made for the program: the first of
// $STATE_DIRECTORY (set by systemd's StateDirectory=, ':' between several), when it holds an
// absolute path, comes before $XDG_STATE_HOME. The server says so as it starts, so that a table
// run by systemd keeps its record where the unit lets it write; a client never does.
void usestatedirectory();

// The file's lines, without their line ends.
std::vector<std::string> read(const std::filesystem::path& file);
// Adds the line at the end of the file, creating the folder and the file as needed, without
// touching what it holds already; false when it could not.
bool append(const std::filesystem::path& file, const std::string& line);
// For a file the caller holds open: everything left in it from where it stands, split into
// lines (false on a read error); and the whole text written (false when it could not be).
bool readlines(int fd, std::vector<std::string>& lines);
bool writeall(int fd, const std::string& text);
// The line on standard error for a file that cannot be read or written ("read", "write").
void complain(const char* doing, const std::filesystem::path& file, int error);

// Hands the file's lines to change and writes back what it leaves, creating the folder and
// the file as needed; false when the file cannot be read or written.
bool rewrite(const std::filesystem::path& file,
             const std::function<void(std::vector<std::string>&)>& change);

}  // namespace userfiles
