#pragma once
// A message: a command code and named string fields.

#include "kernel/OS.h"

#include <string>
#include <utility>
#include <vector>

// Four-character command codes, as in 'prnt'.
constexpr uint32 fourcc(const char (&code)[5])
{
    return uint32(uint8(code[0])) << 24 | uint32(uint8(code[1])) << 16 |
           uint32(uint8(code[2])) << 8 | uint32(uint8(code[3]));
}

enum : uint32 {
    B_QUIT_REQUESTED = fourcc("_QRQ"),
    B_ABOUT_REQUESTED = fourcc("_ABR"),
};

class BMessage {
public:
    explicit BMessage(uint32 what = 0) : what(what) {}

    uint32 what;

    status_t AddString(const char* name, const char* string);
    // The first string of that name; the pointer lives as long as the message.
    status_t FindString(const char* name, const char** string) const;

private:
    std::vector<std::pair<std::string, std::string>> strings;
};
