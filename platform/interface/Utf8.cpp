/*
 * Checks UTF-8 one character at a time: character gives the length of the well-formed sequence at
 * the start of a view, or 0, and valid and whole_prefix walk the text with it. previous and next
 * only skip continuation bytes and do not check what they land on.
 */
#include "Utf8.h"

namespace utf8 {

namespace {

bool continuation(unsigned char byte)
{
    // Continuation bytes have the form 10xxxxxx.
    return (byte & 0xC0) == 0x80;
}

// The length of the valid character at the start of text, or 0 if none starts there.
std::size_t character(std::string_view text)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    // The lead narrows the range of the second byte only; later bytes need only be continuation
    // bytes.
    unsigned char high = 0xBF;  // the valid range of the second byte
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
        // Bytes 0x80 to 0xC1 and 0xF5 to 0xFF never lead; 0xC0 and 0xC1 could only start overlong
        // forms.
        return 0;
    }
    // A sequence cut short by the end of the text counts as invalid too.
    if (text.size() < length || at(1) < low || at(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; i++) {
        if (!continuation(at(i)))
            return 0;
    }
    return length;
}

}  // namespace

std::string valid(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = character(text);
        if (length == 0) {
            // Each bad byte becomes U+FFFD and the scan goes on at the next byte, so a lone lead
            // byte followed by "(" gives U+FFFD and then "(".
            result += "\xEF\xBF\xBD";
            text.remove_prefix(1);
        } else {
            result.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return result;
}

std::size_t whole_prefix(std::string_view text, std::size_t limit)
{
    std::size_t end = 0;
    while (end < text.size()) {
        std::size_t length = character(text.substr(end));
        if (length == 0)
            length = 1;  // a stray byte counts as a character of its own
        // Stops before the first character that would cross the limit: with limit 3, "a" followed
        // by a three-byte character gives 1.
        if (end + length > limit)
            break;
        end += length;
    }
    return end;
}

std::size_t previous(std::string_view text, std::size_t offset)
{
    if (offset == 0)
        return 0;
    offset--;
    // Stops on any byte that is not a continuation, or at 0, without checking it is a valid lead.
    while (offset > 0 && continuation(static_cast<unsigned char>(text[offset])))
        offset--;
    return offset;
}

std::size_t next(std::string_view text, std::size_t offset)
{
    if (offset >= text.size())
        return text.size();
    offset++;
    while (offset < text.size() && continuation(static_cast<unsigned char>(text[offset])))
        offset++;
    return offset;
}

}  // namespace utf8
