#include "rukcview.h"

#include "client/chatline.h"
#include "game/text.h"

namespace {

const rgb_color inputback = {102, 102, 170, 255};
constexpr int32 longestline = 200;  // bytes of one chat line

}  // namespace

rukcview::rukcview(BRect frame) : tableview(frame, "rukcview") {}

rukcview::~rukcview()
{
    delete input;
}

void rukcview::addcontrols(float w, float h)
{
    input = new BTextControl(BRect(w - 200, float(0.7 * h - 20), w, float(0.7 * h - 1)),
                             "input", " chat", "", new BMessage(inputmessage),
                             B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
    input->TextView()->SetMaxBytes(longestline);
    input->SetDivider(20.0);
    input->SetTarget(this, nullptr);
    AddChild(input);
    input->SetViewColor(inputback);
}

void rukcview::MessageReceived(BMessage* message)
{
    if (message->what == inputmessage)
        sendline();
    else
        tableview::MessageReceived(message);
}

void rukcview::sendline()
{
    char line[protocol::blocksize];
    format(line, sizeof line, "@%s\n", input->Text());
    sb.put(line);
    input->SetText("");
}
