#pragma once
// UTF-8 helpers for text that may come from anywhere: a peer's bytes, a cut name.

#include <string>
#include <string_view>
#include <vector>

namespace utf8 {

// U+FFFD, which stands for a byte that is not part of a valid character.
constexpr std::string_view replacement = "\xEF\xBF\xBD";

// The text with every byte that does not start or continue a valid character replaced by
// U+FFFD, so that it can be drawn. When origins is given and a byte was replaced, it receives
// for each byte of the result, and for its end, the offset in text that the byte stands for;
// it stays empty when the text was valid already.
std::string valid(std::string_view text, std::vector<std::size_t>* origins = nullptr);

// Whether the byte continues a character rather than starting one.
constexpr bool continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The length of the longest prefix of text that is valid UTF-8.
std::size_t valid_length(std::string_view text);

}  // namespace utf8
