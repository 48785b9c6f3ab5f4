/*
 * Keeps a text view's text, caret and scroll state and turns inserts, deletes, keys, pastes and
 * wheel steps into changes of them. Each edit reports to lines the first byte offset it touches,
 * through changed or dropped, next to the change of the text itself. Scrolling waits for drawing:
 * ScrollToOffset and the wheel set wanted, top and scrollasked, and settle, called from Draw and
 * scrolllines, lays out the lines and picks the top one. Draw then draws from that line down to
 * the bounds and passes the range it drew to lines.
 */
#include "TextView.h"

#include "display/display.h"
#include "interface/InterfaceDefs.h"
#include "interface/graphemes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// How many lines one step of the mouse wheel scrolls.
constexpr float lines_per_wheel_step = 3;

}  // namespace

BTextView::BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode,
                     uint32 flags)
    : BView(frame, name, resizingMode, flags), textrect(textRect), textfont(*be_plain_font)
{}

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
    // Text goes in at the caret only in an editable view with the caret inside the text; otherwise
    // it is appended and the caret left at the end. For example, "xy" at caret 3 of "abcdef" gives
    // "abcxydef" with the caret at 5.
    if (editable && caret < text.size()) {
        lines.changed(caret);
        text.insert(caret, added);
        caret += std::string_view(added).size();
    } else {
        lines.changed(text.size());
        text += added;
        caret = text.size();
        ScrollToOffset(TextLength());  // a new line brings the end back into sight
    }
    Invalidate();
    if (display::headless()) {
        std::fputs(added, stderr);
        std::fflush(stderr);
    }
}

void BTextView::SetText(const char* newtext)
{
    // A null text empties the view; any pending scroll is dropped, so the view shows from its
    // first line again.
    text = newtext != nullptr ? newtext : "";
    caret = text.size();
    wanted = 0;
    top = 0;
    scrollasked = false;
    lines.changed(0);
    Invalidate();
}

void BTextView::Delete(int32 start, int32 finish)
{
    // Both ends are clamped into the text, and finish is raised to at least start, so reversed or
    // out-of-range arguments remove nothing: Delete(5, 2) leaves the text as it is.
    const std::size_t from = std::size_t(std::clamp(start, int32(0), TextLength()));
    const std::size_t to = std::size_t(std::clamp(finish, int32(from), TextLength()));
    if (from == to)
        return;
    text.erase(from, to - from);
    if (from == 0)
        lines.dropped(to);  // as a log loses its oldest lines
    else
        lines.changed(from);
    // Offsets after the removed range move back by its length, and offsets inside it land on its
    // start: removing [2, 5) turns 7 into 4 and 3 into 2, while 1 stays.
    const auto removed = [&](std::size_t offset) {
        return offset >= to ? offset - (to - from) : std::min(offset, from);
    };
    caret = removed(caret);
    top = removed(top);
    wanted = int32(removed(std::size_t(wanted)));
    Invalidate();
}

void BTextView::ScrollToOffset(int32 offset)
{
    // Only recorded here; settle does the scrolling at the next Draw, once the lines are laid out.
    wanted = std::clamp(offset, int32(0), TextLength());
    scrollasked = true;
    Invalidate();
}

void BTextView::SetTextRect(BRect rect)
{
    textrect = rect;
    Invalidate();
}

std::size_t BTextView::visiblelines() const
{
    // At least one line, however small the text rectangle has become.
    const float height = lineheight(textfont);
    // A zero, negative or NaN line height fails this test, and one line is assumed. Otherwise, a
    // text rectangle 40 pixels tall (Height 39) with 13-pixel lines gives floor(40 / 13) = 3.
    if (!(height > 0))
        return 1;
    return std::size_t(std::max(1.0f, std::floor((textrect.Height() + 1) / height)));
}

std::size_t BTextView::settle()
{
    // Lines wrap at the text rectangle's width, so SetTextRect takes effect here, at the next
    // drawing.
    lines.update(text, textfont, textrect.Width());
    std::size_t first = lines.lineat(top);
    const std::size_t visible = visiblelines();
    if (scrollasked) {
        // The line that holds the wanted offset comes into sight with the least scrolling.
        const std::size_t target = lines.lineat(std::size_t(wanted));
        if (target < first)
            first = target;
        else if (target >= first + visible)
            first = target - visible + 1;
        scrollasked = false;
    }
    const std::size_t count = lines.count();
    first = std::min(first, count > visible ? count - visible : 0);
    top = lines.start(first);
    return first;
}

void BTextView::scrolllines(float steps)
{
    if (!std::isfinite(steps))
        return;
    // Fractions add up across events: at 0.4 a step, the third event reaches 1.2, scrolls one line
    // and keeps 0.2.
    wheelrest += steps;
    const float whole = std::trunc(wheelrest);
    wheelrest -= whole;
    if (whole == 0)
        return;
    // Settling first applies any pending ScrollToOffset and makes the line numbers match the
    // current text.
    const std::size_t first = settle();
    const std::size_t visible = visiblelines();
    const std::size_t count = lines.count();
    const std::size_t last = count > visible ? count - visible : 0;
    const double moved = std::clamp(double(first) + whole, 0.0, double(last));
    top = lines.start(std::size_t(moved));
    // wanted follows the top, so ScrollOffset reports where the wheel left the view.
    wanted = int32(top);
    Invalidate();
}

void BTextView::Draw(BRect)
{
    const std::size_t first = settle();
    const float height = lineheight(textfont);
    if (!(height > 0))
        return;
    font_height metrics;
    textfont.GetHeight(&metrics);
    SetFont(&textfont);
    SetHighColor(textcolor);
    SetLowColor(ViewColor());
    const float bottom = Bounds().bottom;
    std::size_t last = first;
    for (std::size_t i = first; i < lines.count(); i++) {
        // Lines stack down from the text rectangle's top; the first line starting below the bounds
        // ends the loop.
        const float linetop = textrect.top + float(i - first) * height;
        if (linetop > bottom)
            break;
        const auto [layout, index] = lines.layoutline(text, i);
        if (layout != nullptr)
            drawtext(*layout, index, BPoint(textrect.left, linetop + metrics.ascent));
        last = i;
    }
    lines.keeponly(first, last);
}

void BTextView::MouseDown(BPoint)
{
    if (!editable)
        return;
    MakeFocus(true);
    // A click does not place the caret by position here; it always goes to the end.
    caret = text.size();
}

void BTextView::KeyDown(const char* bytes, int32 numBytes)
{
    if (!editable || bytes == nullptr || numBytes <= 0)
        return;
    // Only the first byte chooses the action.
    switch (bytes[0]) {
    case B_BACKSPACE:
        if (caret > 0) {
            // Backspace and Delete remove a whole cluster, so a flag goes in one key press.
            const std::size_t from = graphemes::previous(text, caret);
            lines.changed(from);
            text.erase(from, caret - from);
            caret = from;
        }
        break;
    case B_DELETE:
        if (caret < text.size()) {
            lines.changed(caret);
            text.erase(caret, graphemes::next(text, caret) - caret);
        }
        break;
    case B_LEFT_ARROW:
        caret = graphemes::previous(text, caret);
        break;
    case B_RIGHT_ARROW:
        caret = graphemes::next(text, caret);
        break;
    case B_HOME:
        caret = 0;
        break;
    case B_END:
        caret = text.size();
        break;
    default:
        // Other bytes below 0x20, such as Tab, Enter, Escape, the up and down arrows and the page
        // keys, are dropped; typed invalidates on its own, hence the return.
        if (static_cast<unsigned char>(bytes[0]) >= 0x20)
            typed(std::string(bytes, std::size_t(numBytes)));
        return;
    }
    Invalidate();
}

void BTextView::MessageReceived(BMessage* message)
{
    if (message->what == B_MOUSE_WHEEL_CHANGED) {
        float delta = 0;
        // A message without the delta does nothing; one step scrolls three lines, down for a
        // positive delta.
        if (message->FindFloat("be:wheel_delta_y", &delta) == B_OK)
            scrolllines(delta * lines_per_wheel_step);
        return;
    }
    const char* pasted = nullptr;
    // Anything but a paste that carries text goes on to BView.
    if (message->what != B_PASTE || message->FindString("text", &pasted) != B_OK) {
        BView::MessageReceived(message);
        return;
    }
    // The first line of the clipboard, without control characters.
    std::string line;
    // Stops at the first line break and drops other control bytes: pasting "a\tb\nc" types "ab".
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
    // The room is zero when the text already exceeds maxbytes, as SetText and Insert can leave it.
    const std::size_t room =
        text.size() < std::size_t(maxbytes) ? std::size_t(maxbytes) - text.size() : 0;
    // Trims the addition to what fits without cutting a character or cluster, so it may come out
    // empty.
    added.resize(graphemes::whole_prefix(added, room));
    if (added.empty())
        return;
    lines.changed(caret);
    text.insert(caret, added);
    caret += added.size();
    Invalidate();
}
