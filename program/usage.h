#pragma once
// How a program is called, and the two options every program answers in the GNU way before
// it does anything else: --help prints how to call it, --version its name and version; both on
// standard output, after which the program ends with status 0.

#include <string>

struct usage {
    const char* program;   // "ruk_server"
    const char* synopsis;  // its options as the usage line shows them: "[-tSECONDS] [-lLEVEL]"
    const char* help;      // what it is, and each option on a line of its own, for --help
};

// "Usage: ruk_server [-tSECONDS] [-lLEVEL]"
std::string usageline(const usage& how);
// The usage line, the help and the lines of --help and --version.
std::string helptext(const usage& how);
// "ruk_server 0.1.0"
std::string versiontext(const usage& how);

// Answers --help or --version, whichever comes first among the arguments; false when neither
// is there. For a program whose other arguments are not options (program/options.h reads
// those that are).
bool answered(int argc, const char* const* argv, const usage& how);
