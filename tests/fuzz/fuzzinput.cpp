/*
 * Reads the fuzzer's bytes into zero-padded blocks and aborts on a failed check.
 */
#include "fuzzinput.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fuzz {

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

void input::block(char (&out)[protocol::blocksize])
{
    std::memset(out, 0, sizeof out);
    const std::size_t length = byte();
    // Length 255 fills all 256 bytes; length 3 copies three, or fewer if the input ends, and
    // leaves zeros behind.
    const std::size_t wanted = length == 255 ? sizeof out : length;
    for (std::size_t i = 0; i < wanted && !empty(); i++)
        out[i] = char(byte());
}

void input::rest(char (&out)[protocol::blocksize])
{
    std::memset(out, 0, sizeof out);
    for (std::size_t i = 0; i < sizeof out && !empty(); i++)
        out[i] = char(byte());
}

}  // namespace fuzz
