// The person's client's command line. Input: the arguments, each ended by a zero byte.

#include "client/commandline.h"
#include "fuzzinput.h"
#include "interface/utf8.h"

#include <algorithm>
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

    clientargs args;
    const commandline::outcome read =
        personcommandline(args).read(int(arguments.size()), argv.data());
    if (read.ends) {
        // The help or the version on standard output, or a refusal with the usage line.
        fuzz::require(read.status == 0
                          ? !read.out.empty() && read.err.empty()
                          : read.status == 2 && read.out.empty() &&
                                read.err.find("\nUsage: ruk_client ") != std::string::npos,
                      "an answer or a refusal, each where it belongs");
        return 0;
    }
    // A value is an argument of its own or the rest of one after its option's letter.
    const auto given = [&](const std::string& value, char letter) {
        return std::any_of(arguments.begin() + 1, arguments.end(), [&](const std::string& a) {
            return a == value || (a.size() > 2 && a[0] == '-' && a[1] == letter &&
                                  a.compare(2, std::string::npos, value) == 0);
        });
    };
    fuzz::require(args.host == "127.0.0.1" || given(args.host, 's'), "the host whole, as given");
    if (!args.name)
        return 0;
    fuzz::require(given(*args.name, 'n'), "the name as given");
    char myname[protocol::namesize] = "raver";
    cutname(myname, args.name->c_str());
    const std::string name = myname;
    const std::string& whole = *args.name;
    fuzz::require(name.size() < protocol::namesize, "a name of at most 15 bytes");
    fuzz::require(whole.compare(0, name.size(), name) == 0, "the name is the given one's start");
    if (name.size() < whole.size()) {
        // No more than one character short of 15 bytes, and where a valid text has a
        // character start.
        fuzz::require(name.size() + 4 > protocol::namesize - 1, "a cut of the last character");
        if (utf8::valid_length(whole) == whole.size())
            fuzz::require((static_cast<unsigned char>(whole[name.size()]) & 0xC0) != 0x80,
                          "a cut that splits no character");
    }
    return 0;
}
