// The clients' command line. Input: the arguments, each ended by a zero byte.

#include "client/commandline.h"
#include "fuzzinput.h"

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
    char host[hostsize] = "127.0.0.1";
    readargs(int(arguments.size()), argv.data(), myname, host);
    fuzz::require(std::strlen(myname) < protocol::namesize, "a name of at most 15 characters");
    fuzz::require(std::strlen(host) < 16, "a host of at most 15 characters");
    return 0;
}
