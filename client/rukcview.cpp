#include "rukcview.h"

#include "client/clientapp.h"
#include "client/requests.h"

namespace {

const rgb_color inputback = {102, 102, 170, 255};
constexpr int32 longestline = 200;  // bytes of one chat line
constexpr float labelwidth = 20;    // room for the label " chat" before the field

}  // namespace

rukcview::rukcview(BRect frame) : tableview(frame, "rukcview") {}

rukcview::~rukcview()
{
    delete input;
}

void rukcview::addcontrols(BRect field)
{
    input = new BTextControl(field, "input", " chat", "", new BMessage(inputmessage),
                             B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
    input->TextView()->SetMaxBytes(longestline);
    input->SetDivider(labelwidth);
    input->SetTarget(this, nullptr);
    AddChild(input);
    input->SetViewColor(inputback);
}

void rukcview::placecontrols(BRect field)
{
    input->MoveTo(field.left, field.top);
    input->ResizeTo(field.Width(), field.Height());
}

// A click is tested against the table as it was drawn, the one the person sees; one that
// hits nothing shown leaves the request as it was.
void rukcview::MouseDown(BPoint where)
{
    const int32 asked = layout().request(where);
    if (asked != requests::none)
        setrequest(asked);
}

void rukcview::setrequest(int32 value)
{
    if (clientapp* app = connection())
        app->request = value;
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
    protocol::writetext(line, "%s\n", input->Text());
    if (clientapp* app = connection())
        app->sb.put(line);
    input->SetText("");
}
