#pragma once
// Where a caret may stand in a text: between the characters a reader sees (grapheme clusters,
// such as a flag, a family emoji or a letter with its accents), as Pango finds them. A byte
// that is not part of a valid character counts as a character of its own. Used by the text
// views to move their caret, delete and cut at their byte limit.

#include <string_view>
#include <vector>

namespace graphemes {

// The offsets of the boundaries, ascending, from 0 to the text's size.
std::vector<std::size_t> boundaries(std::string_view text);

// The boundary before / after offset (the text's start / end when there is none).
std::size_t previous(std::string_view text, std::size_t offset);
std::size_t next(std::string_view text, std::size_t offset);

// The length of the longest prefix of text, at most limit bytes, that ends on a boundary.
std::size_t whole_prefix(std::string_view text, std::size_t limit);

}  // namespace graphemes
