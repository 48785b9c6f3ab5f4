/*
 * Builds the usage line, help text and version line from a usage record. helptext() puts the fixed
 * --help and --version lines straight after how.help, so that text must end with its own newline.
 * answered() prints whichever of the two requests comes first and skips null arguments.
 */
#include "usage.h"

#include <cstdio>
#include <cstring>

std::string usageline(const usage& how)
{
    return std::string("Usage: ") + how.program + " " + how.synopsis;
}

std::string helptext(const usage& how)
{
    return usageline(how) + "\n" + how.help +
           "      --help     display this help and exit\n"
           "      --version  output version information and exit\n";
}

std::string versiontext(const usage& how)
{
    return std::string(how.program) + " " + RUK_VERSION + "\n";
}

bool answered(int argc, const char* const* argv, const usage& how)
{
    for (int i = 1; i < argc; i++) {
        if (argv[i] == nullptr)
            continue;
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(helptext(how).c_str(), stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs(versiontext(how).c_str(), stdout);
            return true;
        }
    }
    return false;
}
