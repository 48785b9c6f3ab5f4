#include "usage.h"

#include <cstdio>
#include <cstring>

bool answered(int argc, const char* const* argv, const char* program, const char* usage)
{
    for (int i = 1; i < argc; i++) {
        if (argv[i] == nullptr)
            continue;
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Usage: %s%s\n"
                        "      --help     display this help and exit\n"
                        "      --version  output version information and exit\n",
                        program, usage);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", program, RUK_VERSION);
            return true;
        }
    }
    return false;
}
