#pragma once
// What the fuzz targets share: reading blocks out of the fuzzer's bytes, and the checks
// whose failure the fuzzer reports as a finding, with the input that led to it.

#include "game/protocol.h"

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Ends the run with a message; libFuzzer keeps the input as a crash.
[[noreturn]] void fail(const char* what);

inline void require(bool holds, const char* what)
{
    if (!holds)
        fail(what);
}

// The fuzzer's bytes as a stream of small numbers and blocks; past the end every byte is 0.
class input {
public:
    input(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

    bool empty() const { return at >= size; }
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    // A block: a length byte, then that many bytes (255 stands for all 256); the rest of
    // the block is zero.
    void block(char (&out)[protocol::blocksize]);
    // The bytes left, as one block: cut to 256, the rest of the block zero.
    void rest(char (&out)[protocol::blocksize]);

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

}  // namespace fuzz
