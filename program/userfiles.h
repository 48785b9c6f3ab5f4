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

// The file's lines, without their line ends.
std::vector<std::string> read(const std::filesystem::path& file);
// Adds the line at the end of the file, creating the folder and the file as needed, without
// touching what it holds already; false when it could not.
bool append(const std::filesystem::path& file, const std::string& line);
// Hands the file's lines to change and writes back what it leaves, creating the folder and
// the file as needed; false when the file cannot be read or written.
bool rewrite(const std::filesystem::path& file,
             const std::function<void(std::vector<std::string>&)>& change);

}  // namespace userfiles
