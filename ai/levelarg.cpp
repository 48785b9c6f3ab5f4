#include "levelarg.h"

std::optional<strategy::level> levelarg(int argc, const char* const* argv, const char** bad)
{
    strategy::level chosen = strategy::level::random;
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        if (arg == nullptr || arg[0] != '-' || arg[1] != 'l')
            continue;
        const auto named = strategy::levelnamed(arg + 2);
        if (!named) {
            *bad = arg + 2;
            return std::nullopt;
        }
        chosen = *named;
    }
    return chosen;
}
