// The clients' command line. Input: the arguments, each ended by a zero byte.

#include "client/commandline.h"
#include "fuzzinput.h"
#include "interface/utf8.h"

#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments{"ruk_client"};
    const char* text = reinterpret_cast<const char*>(data);
    for (std::size_t at = 0; at < size;) {
        const std::size_t length = strnlen(text + at, size - at);
        arguments.emplace_back(text + at, length);
        at += length + 1;
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    char myname[protocol::namesize] = "raver";
    std::string host = "127.0.0.1";
    readargs(int(arguments.size()), argv.data(), myname, host);
    std::string given = "raver";
    std::string wanted = "127.0.0.1";
    for (std::size_t i = 1; i < arguments.size(); i++) {
        const std::string& argument = arguments[i];
        if (argument.size() >= 2 && argument[0] == '-' && argument[1] == 'n')
            given = argument.substr(2);
        else if (argument.size() >= 2 && argument[0] == '-' && argument[1] == 's')
            wanted = argument.substr(2);
    }
    const std::string name = myname;
    fuzz::require(name.size() < protocol::namesize, "a name of at most 15 bytes");
    fuzz::require(given.compare(0, name.size(), name) == 0, "the name is the given one's start");
    if (name.size() < given.size()) {
        // No more than one character short of 15 bytes, and where a valid text has a
        // character start.
        fuzz::require(name.size() + 4 > protocol::namesize - 1, "a cut of the last character");
        if (utf8::valid_length(given) == given.size())
            fuzz::require((static_cast<unsigned char>(given[name.size()]) & 0xC0) != 0x80,
                          "a cut that splits no character");
    }
    fuzz::require(host == wanted, "the host whole, as given");
    return 0;
}
