#include "commandline.h"

#include <cstring>

namespace {

constexpr std::size_t longest = protocol::namesize - 1;

void copycut(char* to, const char* from)
{
    std::strncpy(to, from, longest);
    to[longest] = 0;
}

}  // namespace

void readargs(int argc, const char* const* argv, char (&myname)[protocol::namesize],
              char (&host)[hostsize])
{
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        if (arg == nullptr || arg[0] != '-' || arg[1] == 0)
            continue;
        if (arg[1] == 'n')
            copycut(myname, arg + 2);
        else if (arg[1] == 's')
            copycut(host, arg + 2);
    }
}
