#include "logview.h"

#include <string_view>

namespace {

const rgb_color white = {255, 255, 255, 0};

}  // namespace

BTextView* makelogview(BRect frame, BRect textrect, rgb_color background)
{
    BFont font(*be_plain_font);
    font.SetSize(15.0);
    auto* log = new BTextView(frame, "ruk_stt", textrect, &font, &white, B_FOLLOW_NONE,
                              B_WILL_DRAW);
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
    if (message->FindString(printfield, &text) == B_OK)
        appendtolog(log, text);
    return true;
}
