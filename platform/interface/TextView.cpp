#include "TextView.h"

#include "display/Display.h"
#include "interface/InterfaceDefs.h"
#include "interface/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

BTextView::BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode,
                     uint32 flags)
    : BView(frame, name, resizingMode, flags), textrect(textRect), textfont(*be_plain_font)
{
}

BTextView::BTextView(BRect frame, const char* name, BRect textRect, const BFont* font,
                     const rgb_color* color, uint32 resizingMode, uint32 flags)
    : BTextView(frame, name, textRect, resizingMode, flags)
{
    if (font != nullptr)
        textfont = *font;
    if (color != nullptr)
        textcolor = *color;
}

void BTextView::Insert(const char* added, const text_run_array*)
{
    if (added == nullptr)
        return;
    if (editable && caret < text.size()) {
        text.insert(caret, added);
        caret += std::string_view(added).size();
        changed();
    } else {
        text += added;
        caret = text.size();
    }
    Invalidate();
    if (display::headless()) {
        std::fputs(added, stderr);
        std::fflush(stderr);
    }
}

void BTextView::SetText(const char* newtext)
{
    text = newtext != nullptr ? newtext : "";
    caret = text.size();
    wanted = 0;
    firstline = 0;
    changed();
    Invalidate();
}

void BTextView::Delete(int32 start, int32 finish)
{
    const std::size_t from = std::size_t(std::clamp(start, int32(0), TextLength()));
    const std::size_t to = std::size_t(std::clamp(finish, int32(from), TextLength()));
    text.erase(from, to - from);
    if (caret > from)
        caret = caret >= to ? caret - (to - from) : from;
    wanted = std::clamp(wanted, int32(0), TextLength());
    firstline = 0;
    changed();
    Invalidate();
}

void AppendToLog(BTextView* log, const char* text, int32 limit)
{
    log->Insert(text);
    if (log->TextLength() > limit) {
        // Down to three quarters of the limit, so that cuts, and the new layout after each,
        // are rare.
        const std::string_view all(log->Text(), std::size_t(log->TextLength()));
        const std::size_t cut = all.find('\n', all.size() - std::size_t(limit) * 3 / 4);
        log->Delete(0, cut == std::string_view::npos ? log->TextLength() : int32(cut + 1));
    }
    log->ScrollToOffset(log->TextLength());
}

void BTextView::ScrollToOffset(int32 offset)
{
    wanted = std::clamp(offset, int32(0), TextLength());
    Invalidate();
}

void BTextView::SetTextRect(BRect rect)
{
    textrect = rect;
    changed();
    Invalidate();
}

void BTextView::SetWordWrap(bool wrap)
{
    wordwrap = wrap;
    changed();
}

void BTextView::changed()
{
    lines.clear();
    laidout = 0;
}

// Lays out what was added since the last time: the last line may have grown, so it is
// broken again together with the new text.
void BTextView::layout()
{
    const float width = textrect.Width();
    if (width != layoutwidth) {
        layoutwidth = width;
        changed();
    }
    if (laidout == text.size() && !lines.empty())
        return;
    std::size_t from = 0;
    if (!lines.empty()) {
        from = lines.back().start;
        lines.pop_back();
    }
    std::vector<textline> added = wraplines(text, from, textfont, std::max(width, 1.0f));
    lines.insert(lines.end(), added.begin(), added.end());
    laidout = text.size();
}

void BTextView::Draw(BRect)
{
    if (wordwrap)
        drawlines();
    else
        drawfield();
}

void BTextView::drawlines()
{
    layout();
    const float height = lineheight(textfont);
    if (height <= 0)
        return;
    // The line that holds the wanted offset comes into sight with the least scrolling.
    auto holder = std::upper_bound(lines.begin(), lines.end(), std::size_t(wanted),
                                   [](std::size_t offset, const textline& line) {
                                       return offset < line.start;
                                   });
    const std::size_t target =
        holder == lines.begin() ? 0 : std::size_t(holder - lines.begin()) - 1;
    // At least one line, however small the text rectangle has become.
    const std::size_t visible =
        std::size_t(std::max(1.0f, std::floor((textrect.Height() + 1) / height)));
    if (target < firstline)
        firstline = target;
    else if (target >= firstline + visible)
        firstline = target - visible + 1;
    firstline = std::min(firstline, lines.size() - 1);

    font_height metrics;
    textfont.GetHeight(&metrics);
    SetFont(&textfont);
    SetHighColor(textcolor);
    SetLowColor(ViewColor());
    const float bottom = Bounds().bottom;
    for (std::size_t i = firstline; i < lines.size(); i++) {
        const float top = textrect.top + float(i - firstline) * height;
        if (top > bottom)
            break;
        const std::string line = text.substr(lines[i].start, lines[i].end - lines[i].start);
        DrawString(line.c_str(), BPoint(textrect.left, top + metrics.ascent));
    }
}

// One line across the bounds, centred in height, with the caret while the view has the focus.
void BTextView::drawfield()
{
    font_height metrics;
    textfont.GetHeight(&metrics);
    const BRect bounds = Bounds();
    const float left = 3;
    const float room = std::max(1.0f, bounds.Width() - 2 * left);
    const float caretx = textfont.StringWidth(text.substr(0, caret).c_str());
    const float shift = std::max(0.0f, caretx - room);
    const float baseline =
        std::floor((bounds.Height() + 1 + metrics.ascent - metrics.descent) / 2);
    SetFont(&textfont);
    SetHighColor(textcolor);
    SetLowColor(ViewColor());
    DrawString(text.c_str(), BPoint(left - shift, baseline));
    if (IsFocus() && editable) {
        const float x = std::round(left - shift + caretx);
        FillRect(BRect(x, baseline - metrics.ascent, x, baseline + metrics.descent));
    }
}

void BTextView::MouseDown(BPoint where)
{
    if (!editable)
        return;
    MakeFocus(true);
    if (wordwrap) {
        caret = text.size();
        return;
    }
    // The caret goes to the character boundary nearest the click.
    caret = 0;
    const float x = where.x - 3;
    while (caret < text.size()) {
        const std::size_t next = utf8::next(text, caret);
        const float before = textfont.StringWidth(text.substr(0, caret).c_str());
        const float after = textfont.StringWidth(text.substr(0, next).c_str());
        if (x < (before + after) / 2)
            break;
        caret = next;
    }
    Invalidate();
}

void BTextView::KeyDown(const char* bytes, int32 numBytes)
{
    if (!editable || bytes == nullptr || numBytes <= 0)
        return;
    switch (bytes[0]) {
    case B_BACKSPACE:
        if (caret > 0) {
            const std::size_t from = utf8::previous(text, caret);
            text.erase(from, caret - from);
            caret = from;
            changed();
        }
        break;
    case B_DELETE:
        if (caret < text.size()) {
            text.erase(caret, utf8::next(text, caret) - caret);
            changed();
        }
        break;
    case B_LEFT_ARROW: caret = utf8::previous(text, caret); break;
    case B_RIGHT_ARROW: caret = utf8::next(text, caret); break;
    case B_HOME: caret = 0; break;
    case B_END: caret = text.size(); break;
    default:
        if (static_cast<unsigned char>(bytes[0]) >= 0x20)
            typed(std::string(bytes, std::size_t(numBytes)));
        return;
    }
    Invalidate();
}

void BTextView::MessageReceived(BMessage* message)
{
    const char* pasted = nullptr;
    if (message->what != B_PASTE || message->FindString("text", &pasted) != B_OK) {
        BView::MessageReceived(message);
        return;
    }
    // The first line of the clipboard, without control characters.
    std::string line;
    for (const char* c = pasted; *c != 0 && *c != '\n' && *c != '\r'; c++) {
        if (static_cast<unsigned char>(*c) >= 0x20)
            line += *c;
    }
    typed(line);
}

void BTextView::typed(std::string added)
{
    if (!editable)
        return;
    const std::size_t room =
        text.size() < std::size_t(maxbytes) ? std::size_t(maxbytes) - text.size() : 0;
    added.resize(utf8::whole_prefix(added, room));
    if (added.empty())
        return;
    text.insert(caret, added);
    caret += added.size();
    changed();
    Invalidate();
}
