/*
 * Checks UTF-8 by the byte ranges of well-formed characters. character() measures one character
 * from its lead byte, checking its second byte against a range narrowed for some leads.
 * valid_length() chains such characters into the longest valid prefix. valid() alternates that
 * prefix with one U+FFFD for the single byte that stops it, and can record for each result byte
 * the input offset it came from.
 */
#include "utf8.h"

namespace utf8 {

namespace {

// The length of the valid character at the start of text, or 0 if none starts there.
std::size_t character(std::string_view text)
{
    // Bytes are read as unsigned so that comparisons with 0x80 and up hold; at(0) needs a
    // non-empty text, which valid_length's loop guarantees.
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;  // the valid range of the second byte
    // Leads 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;  // no overlong forms
        if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The size check comes before at(1) is read. For example, 0xE0 followed by 0x9F fails because
    // low is 0xA0, so that lead byte is replaced.
    if (text.size() < length || at(1) < low || at(1) > high)
        return 0;
    // Past the second byte, only the continuation pattern is checked.
    for (std::size_t i = 2; i < length; i++) {
        if (!continuation(text[i]))
            return 0;
    }
    return length;
}

}  // namespace

std::string valid(std::string_view text, std::vector<std::size_t>* origins)
{
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        // This is the valid run from at; the byte after it, if there is one, is the one replaced.
        const std::size_t length = valid_length(text.substr(at));
        result.append(text.substr(at, length));
        if (origins != nullptr && !origins->empty()) {
            for (std::size_t i = 0; i < length; i++)
                origins->push_back(at + i);
        }
        at += length;
        if (at == text.size())
            break;
        // For "a\xFFb", origins end as 0, 1, 1, 1, 2, 3: the three bytes of U+FFFD point at the
        // replaced byte, and the last entry is the text's end.
        if (origins != nullptr && origins->empty()) {
            // The first replacement: every byte so far stood for itself.
            for (std::size_t i = 0; i < at; i++)
                origins->push_back(i);
        }
        result += replacement;
        if (origins != nullptr)
            origins->insert(origins->end(), replacement.size(), at);
        at++;
    }
    if (origins != nullptr && !origins->empty())
        origins->push_back(text.size());
    return result;
}

std::size_t valid_length(std::string_view text)
{
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t length = character(text.substr(end));
        if (length == 0)
            break;
        end += length;
    }
    return end;
}

}  // namespace utf8
