#pragma once
// A program's command line, as people type it. An option with a value takes it in the same
// argument ("-nhero") or in the next one ("-n hero"), unless that one looks like an option
// itself; a flag stands alone ("-j", "--marks"). The last of each counts. --help and --version
// are answered wherever they stand, before anything else (program/usage.h). An argument that
// is no option of the program, and an option without its value, are refused with a sentence
// that names it and the usage line; a value that the option does not take, with the sentence
// that its taker gives.
//
// The three programs each declare their options on one (server/options.h,
// client/commandline.h, ai/options.h); main() reads the arguments and ends when told to.

#include "program/usage.h"

#include <functional>
#include <string>
#include <vector>

// The taker of a table's password ("-P"), the same in the server and the clients: 1 to 63 bytes,
// what a join request carries.
std::string takepassword(const std::string& value, std::string& password);

class commandline {
public:
    explicit commandline(const usage& how) : how(how) {}

    // Takes a value: "" when it is taken, else the sentence that refuses it.
    using taker = std::function<std::string(const std::string& value)>;

    // "-x VALUE" or "-xVALUE".
    void value(char letter, taker take);
    // A flag, "-j" or "--marks", which sets the cell.
    void flag(const std::string& name, bool& set);

    // What reading the arguments came to. Unless the program is to end now, every value has
    // gone to its taker, in the order given, and every flag given is set.
    struct outcome {
        bool ends = false;  // the program ends now, with status
        int status = 0;     // 0 after --help or --version, 2 after a refusal
        std::string out;    // for standard output: the help or the version
        std::string err;    // for standard error: why the arguments are refused

        // Writes out and err where they go; the status.
        int tell() const;
    };
    outcome read(int argc, const char* const* argv) const;

private:
    struct valued {
        char letter;
        taker take;
    };
    struct flagged {
        std::string name;
        bool* set;
    };

    outcome refuse(const std::string& sentence) const;

    usage how;
    std::vector<valued> values;
    std::vector<flagged> flags;
};

// Takes a TCP port, 1 to 65535, for "-p": "" when it is taken, else the sentence that refuses
// it.
std::string takeport(const std::string& value, int& port);
