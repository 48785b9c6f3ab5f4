#pragma once
// What the join window remembers between runs: the name and the host last joined with, in
// $XDG_CONFIG_HOME/ruk/join (~/.config/ruk/join without it), the name on the first line and
// the host on the second.

#include <string>

struct joinchoice {
    std::string name;
    std::string host;
    std::string password = "";  // a private table's; never kept
};

// The last name and host; the login name when no name was kept.
joinchoice recall();
// Keeps them for the next run; false when the file cannot be written.
bool remember(const joinchoice& choice);
