/*
 * Builds the log view and feeds it. makelogview creates a read-only logtext, a text view that
 * remembers its text rectangle's right and bottom margins so that FrameResized can stretch the
 * text to a new size. appendtolog inserts text, cuts whole lines from the front once past a limit,
 * and scrolls to the end. takelogline picks out 'prnt' messages, deletes the last line first when
 * asked, then appends.
 */
#include "logview.h"

#include <string_view>

namespace {

const rgb_color white = {255, 255, 255, 0};

class logtext : public BTextView {
public:
    logtext(BRect frame, BRect textrect, const BFont* font, uint32 resizingmode)
        : BTextView(frame, "ruk_stt", textrect, font, &white, resizingmode, B_WILL_DRAW),
          rightmargin(frame.Width() - textrect.right),
          bottommargin(frame.Height() - textrect.bottom)
    {}

    void FrameResized(float width, float height) override
    {
        // Other resizing modes keep their text rectangle as it was.
        if (ResizingMode() != B_FOLLOW_ALL_SIDES)
            return;
        const BRect text = TextRect();
        SetTextRect(BRect(text.left, text.top, width - rightmargin, height - bottommargin));
        ScrollToOffset(TextLength());
    }

private:
    float rightmargin;
    float bottommargin;
};

}  // namespace

BTextView* makelogview(BRect frame, BRect textrect, rgb_color background, uint32 resizingmode)
{
    BFont font(*be_plain_font);
    font.SetSize(15.0);
    auto* log = new logtext(frame, textrect, &font, resizingmode);
    log->SetViewColor(background);
    log->MakeEditable(false);
    log->MakeSelectable(false);
    return log;
}

void appendtolog(BTextView* log, const char* text, int32 limit)
{
    log->Insert(text);
    if (log->TextLength() > limit) {
        // Down to three quarters of the limit, so that cuts are rare; whole lines go, so
        // the lines kept stay laid out.
        const std::string_view all(log->Text(), std::size_t(log->TextLength()));
        // With limit 65536 and 70000 bytes, the search starts at 70000 - 49152 = 20848, and the
        // text up to and including the first newline from there goes. Without such a newline, all
        // of it goes.
        const std::size_t cut = all.find('\n', all.size() - std::size_t(limit) * 3 / 4);
        log->Delete(0, cut == std::string_view::npos ? log->TextLength() : int32(cut + 1));
    }
    log->ScrollToOffset(log->TextLength());
}

bool takelogline(BTextView* log, BMessage* message)
{
    if (message->what != printmessage)
        return false;
    const char* text = nullptr;
    if (message->FindString(printfield, &text) != B_OK)
        return true;
    int32 replaces = 0;
    if (message->FindInt32(replacefield, &replaces) == B_OK && replaces == 1) {
        // The last line, up to and with its newline, goes first.
        const std::string_view all(log->Text(), std::size_t(log->TextLength()));
        // For "a\nb\n", body is 3 and the search from 2 finds the newline at 1, so start is 2 and
        // "b\n" is deleted. For "a", nothing is found and start is 0.
        const std::size_t body = all.empty() || all.back() != '\n' ? all.size() : all.size() - 1;
        const std::size_t before = body == 0 ? std::string_view::npos : all.rfind('\n', body - 1);
        const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
        log->Delete(int32(start), log->TextLength());
    }
    appendtolog(log, text);
    return true;
}
