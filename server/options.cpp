#include "options.h"

#include <cstdlib>

namespace {

// The longest grace: a day, far beyond any wait that means something at a table.
constexpr long longestgrace = 24 * 60 * 60;

}  // namespace

bool readserveroptions(int argc, const char* const* argv, serveroptions& options, std::string& why)
{
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        if (arg == nullptr || arg[0] != '-')
            continue;
        const char* value = arg + 2;
        if (arg[1] == 't') {
            char* end = nullptr;
            const long seconds = std::strtol(value, &end, 10);
            if (*value < '0' || *value > '9' || *end != 0 || seconds > longestgrace) {
                why = std::string("The grace time \"") + value +
                      "\" is not a number of seconds from 0 to 86400.";
                return false;
            }
            options.grace = int32(seconds) * passespersecond;
        } else if (arg[1] == 'l') {
            const auto named = strategy::levelnamed(value);
            if (!named) {
                why = std::string("There is no level \"") + value + "\": the levels are " +
                      strategy::levelnames() + ".";
                return false;
            }
            options.level = *named;
        }
    }
    return true;
}
