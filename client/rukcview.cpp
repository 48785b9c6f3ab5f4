#include "rukcview.h"

#include "client/chatline.h"
#include "client/clientapp.h"
#include "client/moves.h"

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

void rukcview::placecontrols(int32 half, int32 H)
{
    input->MoveTo(half, float(0.7 * H - 20));
    input->ResizeTo(half, 18.0);
}

// The last area that holds the point wins: of overlapping cards the one on top, and a colour
// disc over a card or the pile. A click that hits nothing leaves the request as it was.
void rukcview::MouseDown(BPoint where)
{
    const gamestate game = table();
    if (pilerect.Contains(where))
        setrequest(requests::draw);
    for (int i = 0; i < game.ownhandcount() && i < protocol::handsize; i++) {
        if (cardrect[i].Contains(where))
            setrequest(requests::card(i));
    }
    for (int j = 0; j < card::colours; j++) {
        if (colorrect[j].Contains(where))
            setrequest(requests::colour(j + 1));
    }
}

void rukcview::setrequest(int32 value)
{
    if (auto* app = dynamic_cast<clientapp*>(be_app))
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
    sb.put(line);
    input->SetText("");
}
