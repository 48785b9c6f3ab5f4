#pragma once
// UTF-8 helpers for text that may come from anywhere: a peer's bytes, a cut name.

#include <string>
#include <string_view>

namespace utf8 {

// The text with every byte that does not start or continue a valid character replaced by
// U+FFFD, so that it can be drawn.
std::string valid(std::string_view text);

// The length of the longest prefix of text, at most limit bytes, that ends on a character
// boundary.
std::size_t whole_prefix(std::string_view text, std::size_t limit);

// The offset of the character boundary before / after offset.
std::size_t previous(std::string_view text, std::size_t offset);
std::size_t next(std::string_view text, std::size_t offset);

}  // namespace utf8
