#include "commandline.h"

#include <cstring>

namespace {

constexpr std::size_t longest = protocol::namesize - 1;

constexpr std::size_t longest_character = 4;

bool continues(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// At most longest bytes; a character that would not fit whole is left out whole. Bytes that
// are no character are cut where they fall.
void copycut(char* to, const char* from)
{
    std::size_t n = strnlen(from, longest + 1);
    if (n > longest) {
        n = longest;
        for (std::size_t back = 1; back < longest_character && continues(from[n]); back++)
            n--;
        if ((static_cast<unsigned char>(from[n]) & 0xC0) != 0xC0)
            n = longest;  // no character's first byte there
    }
    std::memcpy(to, from, n);
    to[n] = 0;
}

}  // namespace

void cutname(char (&myname)[protocol::namesize], const char* name)
{
    copycut(myname, name);
}

bool asksjoinwindow(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; i++) {
        if (argv[i] != nullptr && std::strcmp(argv[i], "-j") == 0)
            return true;
    }
    return false;
}

void readargs(int argc, const char* const* argv, char (&myname)[protocol::namesize],
              std::string& host)
{
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        if (arg == nullptr || arg[0] != '-' || arg[1] == 0)
            continue;
        if (arg[1] == 'n')
            cutname(myname, arg + 2);
        else if (arg[1] == 's')
            host = arg + 2;
    }
}
