#include "rukcview.h"

#include "client/clientapp.h"
#include "client/requests.h"
#include "client/tablesettings.h"
#include "interface/InterfaceDefs.h"
#include "interface/Window.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

const rgb_color inputback = {102, 102, 170, 255};
const rgb_color selectionframe = {0, 0, 0, 255};
constexpr float framewidth = 2;     // the selection's frame, outside the part in sight
constexpr int32 longestline = 200;  // bytes of one chat line
constexpr float labelwidth = 20;    // room for the label " chat" before the field

// Whether the line holds nothing to say: no character but spaces, tabs and the no-break
// and ideographic spaces.
bool blank(std::string_view line)
{
    constexpr std::string_view spaces[] = {" ", "\t", "\xC2\xA0", "\xE3\x80\x80"};
    while (!line.empty()) {
        const auto* space = std::find_if(std::begin(spaces), std::end(spaces),
                                         [&](std::string_view s) { return line.starts_with(s); });
        if (space == std::end(spaces))
            return false;
        line.remove_prefix(space->size());
    }
    return true;
}

}  // namespace

rukcview::rukcview(BRect frame) : tableview(frame, "rukcview")
{
    const tablesettings kept = tablesettings::recall();
    order.sorted = kept.sorted;
    marks = kept.marks;
}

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

void rukcview::focushand()
{
    MakeFocus(true);
    select(0);
}

void rukcview::focuschat()
{
    input->TextView()->MakeFocus(true);
    Invalidate();
}

int rukcview::selection() const
{
    return std::clamp(selected, 0, std::max(0, layout().handcards - 1));
}

void rukcview::select(int slot)
{
    selected = std::clamp(slot, 0, std::max(0, layout().handcards - 1));
    Invalidate();
}

void rukcview::KeyDown(const char* bytes, int32 numBytes)
{
    if (numBytes != 1) {
        BView::KeyDown(bytes, numBytes);
        return;
    }
    const tablelayout& shown = layout();
    switch (bytes[0]) {
    case B_LEFT_ARROW:
        select(selection() - 1);
        break;
    case B_RIGHT_ARROW:
        select(selection() + 1);
        break;
    case B_HOME:
        select(0);
        break;
    case B_END:
        select(shown.handcards - 1);
        break;
    case B_ENTER:
    case ' ':
        // With no card in the hand the request still goes, so that the person hears why no
        // card can be played (the turn is another's, or the game is over).
        setrequest(shown.handcards > 0 ? shown.cardrequest(selection()) : requests::card(0));
        break;
    case B_DOWN_ARROW:
    case 'd':
    case 'D':
        setrequest(requests::draw);
        break;
    case '1':
    case '2':
    case '3':
    case '4':
        setrequest(requests::colour(bytes[0] - '0'));
        break;
    case 's':
    case 'S':
        turnsorting();
        break;
    case 'm':
    case 'M':
        marks = !marks;
        keepsettings();
        redraw();
        Invalidate();
        break;
    default:
        BView::KeyDown(bytes, numBytes);
    }
}

// The selected card stays selected where the new order puts it.
void rukcview::turnsorting()
{
    const tablelayout& before = layout();
    const int position = before.handcards > 0 ? before.shownposition[selection()] : -1;
    order.sorted = !order.sorted;
    keepsettings();
    redraw();
    const tablelayout& after = layout();
    for (int k = 0; k < after.handcards; k++) {
        if (after.shownposition[k] == position)
            selected = k;
    }
    Invalidate();
}

void rukcview::keepsettings()
{
    tablesettings kept;
    kept.sorted = order.sorted;
    kept.marks = marks;
    kept.keep();
}

// The table as drawn, and while the hand has the keyboard, a frame around what is in sight
// of the selected card.
void rukcview::Draw(BRect update)
{
    tableview::Draw(update);
    const tablelayout& shown = layout();
    if (!IsFocus() || shown.handcards == 0)
        return;
    // Around the pixels of the part in sight: those whose centres it holds.
    const BRect card = shown.handshown[selection()];
    const float left = std::ceil(card.left) - framewidth;
    const float top = std::ceil(card.top) - framewidth;
    const float right = std::floor(card.right) + framewidth;
    const float bottom = std::floor(card.bottom) + framewidth;
    SetHighColor(selectionframe);
    FillRect(BRect(left, top, right, top + framewidth - 1));
    FillRect(BRect(left, bottom - framewidth + 1, right, bottom));
    FillRect(BRect(left, top, left + framewidth - 1, bottom));
    FillRect(BRect(right - framewidth + 1, top, right, bottom));
}

void rukcview::MessageReceived(BMessage* message)
{
    if (message->what == inputmessage) {
        sendline();
        return;
    }
    tableview::MessageReceived(message);
    // A table that waits for this player's move calls the person to the window.
    if (message->what == drawmessage && Window() != nullptr)
        Window()->AskAttention(layout().yourmove);
}

void rukcview::sendline()
{
    if (blank(input->Text()))
        return;
    char line[protocol::blocksize];
    protocol::writetext(line, "%s\n", input->Text());
    if (clientapp* app = connection())
        app->sb.put(line);
    input->SetText("");
}
