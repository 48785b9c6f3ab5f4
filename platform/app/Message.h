#pragma once
// A message: a command code and named fields of strings, integers and numbers.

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

    status_t AddInt32(const char* name, int32 value);
    status_t FindInt32(const char* name, int32* value) const;
    status_t AddFloat(const char* name, float value);
    status_t FindFloat(const char* name, float* value) const;

private:
    template <typename T>
    using fields = std::vector<std::pair<std::string, T>>;

    fields<std::string> strings;
    fields<int32> integers;
    fields<float> numbers;
};
