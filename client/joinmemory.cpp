/*
 * Reads and writes the join window's remembered name and host as two lines in a file under the
 * user's config folder; the password is never written.
 */
#include "joinmemory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

std::filesystem::path folder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME counts only when it is an absolute path; otherwise $HOME/.config, or
    // /.config when HOME is unset.
    if (config != nullptr && *config == '/')
        return std::filesystem::path(config) / "ruk";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "/") / ".config" / "ruk";
}

std::string loginname()
{
    const char* user = std::getenv("USER");
    if (user != nullptr && *user != 0)
        return user;
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_name != nullptr ? entry->pw_name : "";
}

}  // namespace

joinchoice recall()
{
    joinchoice kept;
    std::ifstream file(folder() / "join");
    // A missing file or an empty first line gives the login name; a missing file also leaves the
    // host empty.
    if (!std::getline(file, kept.name) || kept.name.empty())
        kept.name = loginname();
    std::getline(file, kept.host);
    return kept;
}

bool remember(const joinchoice& choice)
{
    std::error_code failed;
    // A failure here is ignored; the open below then fails and the function returns false.
    std::filesystem::create_directories(folder(), failed);
    std::ofstream file(folder() / "join", std::ios::trunc);
    file << choice.name << '\n' << choice.host << '\n';
    return bool(file);
}
