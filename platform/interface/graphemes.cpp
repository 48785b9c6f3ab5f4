/*
 * Finds grapheme boundaries by splitting the text into runs of valid UTF-8 and stray bytes. Each
 * valid run goes to Pango's log attributes, whose cursor positions become byte offsets. A stray
 * byte has a boundary on each side. previous, next and whole_prefix each rebuild the whole list
 * and search it, so each call costs a pass over the whole text.
 */
#include "graphemes.h"

#include "interface/utf8.h"

#include <pango/pango.h>

#include <algorithm>

namespace graphemes {

namespace {

// Appends the boundaries inside a run of valid UTF-8 that starts at offset, after its start.
void clusters(std::string_view run, std::size_t offset, std::vector<std::size_t>& found)
{
    const auto characters = std::size_t(g_utf8_strlen(run.data(), gssize(run.size())));
    // Pango wants one attribute per character plus one for the position after the last.
    std::vector<PangoLogAttr> attributes(characters + 1);
    pango_get_log_attrs(run.data(), int(run.size()), -1, pango_language_get_default(),
                        attributes.data(), int(attributes.size()));
    const char* at = run.data();
    // Starts at 1 because the run's start is already in found, as 0 or as the end of what came
    // before; at steps one character per i, so it stands after the i-th character.
    for (std::size_t i = 1; i <= characters; i++) {
        at = g_utf8_next_char(at);
        if (attributes[i].is_cursor_position)
            found.push_back(offset + std::size_t(at - run.data()));
    }
}

}  // namespace

std::vector<std::size_t> boundaries(std::string_view text)
{
    std::vector<std::size_t> found{0};
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = utf8::valid_length(text.substr(at));
        // No valid character starts here, so the byte stands alone: for "a\xFFb" this gives 0, 1,
        // 2, 3.
        if (length == 0) {
            found.push_back(++at);
            continue;
        }
        clusters(text.substr(at, length), at, found);
        at += length;
        if (found.back() != at)  // the end of a valid run always ends its last cluster
            found.push_back(at);
    }
    return found;
}

std::size_t previous(std::string_view text, std::size_t offset)
{
    const std::vector<std::size_t> all = boundaries(text);
    // The first boundary at or past offset, so an offset on a boundary gets the one before it, and
    // 0 gets 0.
    const auto after = std::lower_bound(all.begin(), all.end(), offset);
    return after == all.begin() ? 0 : *(after - 1);
}

std::size_t next(std::string_view text, std::size_t offset)
{
    const std::vector<std::size_t> all = boundaries(text);
    const auto after = std::upper_bound(all.begin(), all.end(), offset);
    // A strictly greater boundary, so an offset on a boundary moves on; at or past the end it
    // gives the size.
    return after == all.end() ? text.size() : *after;
}

std::size_t whole_prefix(std::string_view text, std::size_t limit)
{
    const std::vector<std::size_t> all = boundaries(text);
    // The last boundary at most limit; 0 is always in the list, so this never steps before its
    // start. With boundaries 0, 1, 5 and limit 4 it gives 1.
    return *(std::upper_bound(all.begin(), all.end(), limit) - 1);
}

}  // namespace graphemes
