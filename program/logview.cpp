#include "logview.h"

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

bool takelogline(BTextView* log, BMessage* message)
{
    if (message->what != printmessage)
        return false;
    const char* text = nullptr;
    if (message->FindString(printfield, &text) == B_OK)
        AppendToLog(log, text);
    return true;
}
