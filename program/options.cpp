/*
 * Turns the argument list into calls on the takers and flag cells that a program registered
 * beforehand with value() and flag(), so both must be registered before read(). read() scans every
 * argument, matching a whole flag name first and a value's letter second. It only records what it
 * finds, so a refused command line changes nothing. Once every argument is accepted, it hands each
 * value to its taker in argument order, and only if all are taken does it set the flags. A caller
 * passes the outcome to tell() for the exit status.
 */
#include "options.h"

#include "game/protocol.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// "-x" followed by anything, or "--word": what a person means as an option, not as a value.
bool looksoption(const char* arg)
{
    // A lone "-" is not an option, so "-n -" gives -n the value "-".
    return arg[0] == '-' && arg[1] != 0;
}

}  // namespace

std::string takepassword(const std::string& value, std::string& password)
{
    // On refusal the password is left as it was.
    if (value.empty() || value.size() > protocol::passwordsize - 1)
        return "The password must be 1 to " + std::to_string(protocol::passwordsize - 1) +
               " bytes long.";
    password = value;
    return "";
}

void commandline::value(char letter, taker take)
{
    values.push_back({letter, std::move(take)});
}

void commandline::flag(const std::string& name, bool& set)
{
    flags.push_back({name, &set});
}

commandline::outcome commandline::refuse(const std::string& sentence) const
{
    outcome refused;
    refused.ends = true;
    refused.status = 2;
    // Refusals of an unknown or valueless option end with the usage line; a taker's own refusal
    // does not get it.
    refused.err = sentence + "\n" + usageline(how) + "\n";
    return refused;
}

commandline::outcome commandline::read(int argc, const char* const* argv) const
{
    // The values and flags found, in order; they are handed out only once all are read.
    std::vector<std::pair<const valued*, std::string>> found;
    // Flag cells are written only after every value has been taken, so a refused run leaves all of
    // them unchanged.
    std::vector<bool*> set;
    std::string refusal;
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i] != nullptr ? argv[i] : "";
        // Only exact matches count: "--helpme" is an unknown option, not a help request.
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "--version") == 0) {
            outcome answered;
            answered.ends = true;
            // The third character tells the two apart: 'h' for "--help", 'v' for "--version".
            answered.out = arg[2] == 'h' ? helptext(how) : versiontext(how);
            return answered;
        }
        // After the first refusal, later arguments are scanned only for --help and --version, and
        // the first refusal is the one reported.
        if (!refusal.empty())
            continue;  // a later --help still counts
        // Flags are matched before values, so a flag named "-j" wins over a value with the letter
        // 'j'; with duplicates, the first registered wins.
        const auto flag = std::find_if(flags.begin(), flags.end(),
                                       [arg](const flagged& f) { return f.name == arg; });
        if (flag != flags.end()) {
            set.push_back(flag->set);
            continue;
        }
        const auto option = std::find_if(values.begin(), values.end(), [arg](const valued& v) {
            return arg[0] == '-' && arg[1] == v.letter;
        });
        if (option == values.end()) {
            refusal = "There is no option \"" + std::string(arg) + "\".";
        } else if (arg[2] != 0) {
            found.emplace_back(&*option, arg + 2);
        } else if (i + 1 < argc && argv[i + 1] != nullptr && !looksoption(argv[i + 1])) {
            found.emplace_back(&*option, argv[++i]);
        } else {
            refusal = "The option " + std::string(arg) + " needs a value.";
        }
    }
    if (!refusal.empty())
        return refuse(refusal);
    for (const auto& [option, given] : found) {
        // A repeated option reaches its taker once per occurrence, in order, so "-p 1 -p 2" ends
        // with the second value if the taker overwrites.
        const std::string why = option->take(given);
        if (!why.empty()) {
            outcome refused;
            refused.ends = true;
            refused.status = 2;
            refused.err = why + "\n";
            return refused;
        }
    }
    for (bool* cell : set)
        *cell = true;
    // The default outcome does not end the program and has status 0.
    return {};
}

int commandline::outcome::tell() const
{
    std::fputs(out.c_str(), stdout);
    std::fputs(err.c_str(), stderr);
    return status;
}

std::string takeport(const std::string& value, int& port)
{
    constexpr long highest = 65535;
    char* end = nullptr;
    const long number = std::strtol(value.c_str(), &end, 10);
    // strtol accepts leading spaces and a sign, so the first-character check refuses " 80" and
    // "+80". The end check refuses "80x", and the range check refuses "0" and "65536". On refusal
    // the port is untouched.
    if (value.empty() || value[0] < '0' || value[0] > '9' || *end != 0 || number < 1 ||
        number > highest)
        return "The port \"" + value + "\" is not a number from 1 to " + std::to_string(highest) +
               ".";
    port = int(number);
    return "";
}
