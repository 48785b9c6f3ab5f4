#include "joinwindow.h"

#include "client/tablesfound.h"
#include "interface/InterfaceDefs.h"
#include "interface/TextControl.h"
#include "interface/Window.h"
#include "program/windowplaces.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32 tablesmessage = fourcc("tabl");

// Where things stand in the window, in pixels: the name field, the list's label and rows,
// the host field and the line on the keys.
constexpr float margin = 12;
constexpr float fieldheight = 24;
constexpr float divider = 96;
constexpr float nametop = 12;
constexpr float labelbaseline = 60;
constexpr float listtop = 68;
constexpr float rowheight = 22;
constexpr int rows = 6;
constexpr float hosttop = listtop + rowheight * rows + 12;
constexpr float hintbaseline = hosttop + fieldheight + 26;
constexpr float textsize = 13;

const rgb_color background{232, 232, 232, 255};
const rgb_color listback{255, 255, 255, 255};
const rgb_color chosen{60, 110, 200, 255};

BFont textfont()
{
    BFont font(*be_plain_font);
    font.SetSize(textsize);
    return font;
}

struct answer {
    std::promise<std::optional<joinchoice>> given;
    bool answered = false;  // only on the window's thread

    void give(std::optional<joinchoice> choice)
    {
        if (!answered) {
            answered = true;
            given.set_value(std::move(choice));
        }
    }
};

std::string rowtext(const foundtable& table)
{
    std::string host = table.host.empty() ? table.address : table.host;
    return host + "   " + std::to_string(table.seats) + " of 4 seats, " +
           (table.playing ? "playing" : "waiting");
}

// The tables found, one a row; the chosen one is filled. A click chooses, a double click
// joins; the arrows move the choice.
class tablelist : public BView {
public:
    explicit tablelist(BRect frame)
        : BView(frame, "tables", B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE)
    {
        SetViewColor(listback);
    }

    void settables(std::vector<foundtable> now)
    {
        // The choice stays with its table when others come or go.
        const std::string was = current() != nullptr ? current()->name : "";
        tables = std::move(now);
        choice = tables.empty() ? -1 : 0;
        for (std::size_t i = 0; i < tables.size(); i++) {
            if (tables[i].name == was)
                choice = int(i);
        }
        Invalidate();
    }

    const foundtable* current() const
    {
        return choice >= 0 && choice < int(tables.size()) ? &tables[std::size_t(choice)] : nullptr;
    }

    void move(int by)
    {
        if (tables.empty())
            return;
        choice = std::clamp(choice + by, 0, int(tables.size()) - 1);
        Invalidate();
    }

    // Which row the point is on, or -1.
    int rowat(BPoint where) const
    {
        const int row = int(std::floor(where.y / rowheight));
        return row >= 0 && row < int(tables.size()) ? row : -1;
    }

    void choose(int row)
    {
        choice = row;
        Invalidate();
    }

    void Draw(BRect) override
    {
        const BFont font = textfont();
        SetFont(&font);
        font_height metrics;
        font.GetHeight(&metrics);
        SetHighColor(IsFocus() ? chosen : rgb_color{150, 150, 150, 255});
        const BRect bounds = Bounds();
        FillRect(BRect(bounds.left, bounds.top, bounds.right, bounds.top));
        FillRect(BRect(bounds.left, bounds.bottom, bounds.right, bounds.bottom));
        FillRect(BRect(bounds.left, bounds.top, bounds.left, bounds.bottom));
        FillRect(BRect(bounds.right, bounds.top, bounds.right, bounds.bottom));
        if (tables.empty()) {
            SetHighColor(110, 110, 110);
            SetLowColor(listback);
            DrawString("Looking for tables on this network...",
                       BPoint(8, std::round((rowheight + metrics.ascent) / 2)));
            return;
        }
        for (std::size_t i = 0; i < tables.size() && i < std::size_t(rows); i++) {
            const float top = float(i) * rowheight;
            const bool on = int(i) == choice;
            if (on) {
                SetHighColor(chosen);
                FillRect(BRect(1, top + 1, bounds.right - 1, top + rowheight - 1));
            }
            SetHighColor(on ? rgb_color{255, 255, 255, 255} : rgb_color{0, 0, 0, 255});
            SetLowColor(on ? chosen : listback);
            DrawString(rowtext(tables[i]).c_str(),
                       BPoint(8, std::round(top + (rowheight + metrics.ascent) / 2)));
        }
    }

private:
    std::vector<foundtable> tables;
    int choice = -1;
};

// The window's face: the labels and the line on the keys, under the controls.
class joinback : public BView {
public:
    joinback(BRect frame, bool searching)
        : BView(frame, "join", B_FOLLOW_ALL_SIDES, B_WILL_DRAW), searching(searching)
    {
        SetViewColor(background);
    }

    void Draw(BRect) override
    {
        const BFont font = textfont();
        SetFont(&font);
        SetHighColor(0, 0, 0);
        SetLowColor(background);
        if (searching) {
            DrawString("Tables on this network:", BPoint(margin, labelbaseline));
        } else {
            DrawString("No tables can be found here: Avahi does not run.",
                       BPoint(margin, labelbaseline));
            DrawString("Type the server's host name or address below.",
                       BPoint(margin, labelbaseline + 20));
        }
        SetHighColor(90, 90, 90);
        DrawString("Enter or a double click joins. Tab moves, Esc closes.",
                   BPoint(margin, hintbaseline));
    }

private:
    bool searching;
};

class joinwindow : public BWindow {
public:
    joinwindow(BRect frame, const joinchoice& preset, std::shared_ptr<answer> result)
        : BWindow(windowplaces::recall("join", frame), "Join a table", B_TITLED_WINDOW, 0),
          result(std::move(result))
    {
        found = std::make_unique<tablesfound>(BMessenger(this), tablesmessage);
        const BRect bounds = Bounds();
        auto* back = new joinback(bounds, found->searching());
        AddChild(back);
        const float right = bounds.right - margin;
        name = addfield(back, nametop, "name", "Your name", preset.name);
        if (found->searching()) {
            list = new tablelist(BRect(margin, listtop, right, listtop + rowheight * rows));
            back->AddChild(list);
        }
        host = addfield(back, hosttop, "host", "Or a host", preset.host);
        // Found tables come first; without them, the host.
        if (list != nullptr)
            list->MakeFocus(true);
        else
            host->TextView()->MakeFocus(true);
    }

    bool QuitRequested() override
    {
        windowplaces::keep("join", Frame());
        result->give(std::nullopt);
        return true;
    }

    void MessageReceived(BMessage* message) override
    {
        if (message->what == tablesmessage && list != nullptr)
            list->settables(found->list());
        else
            BWindow::MessageReceived(message);
    }

protected:
    // The keys and the double click of the whole window come here before the focus view
    // sees them.
    void DispatchMessage(BMessage* message, BHandler* handler) override
    {
        if ((message->what == B_KEY_DOWN && keydown(message)) ||
            (message->what == B_MOUSE_DOWN && list != nullptr && mousedown(message))) {
            // Taken here: the window draws what changed, as after any input.
            BMessage drawn(B_EXPOSED);
            BWindow::DispatchMessage(&drawn, this);
            return;
        }
        BWindow::DispatchMessage(message, handler);
    }

private:
    // A labelled text field across the window at top, in the window's back view.
    BTextControl* addfield(BView* back, float top, const char* which, const char* label,
                           const std::string& text)
    {
        const BRect frame(margin, top, Bounds().right - margin, top + fieldheight);
        auto* field = new BTextControl(frame, which, label, text.c_str(), nullptr, B_FOLLOW_NONE,
                                       B_WILL_DRAW | B_NAVIGABLE);
        field->SetDivider(divider);
        back->AddChild(field);
        field->SetViewColor(background);
        return field;
    }

    bool keydown(BMessage* message)
    {
        const char* bytes = nullptr;
        int32 modifiers = 0;
        if (message->FindString("bytes", &bytes) != B_OK || bytes == nullptr)
            return false;
        message->FindInt32("modifiers", &modifiers);
        switch (bytes[0]) {
        case B_TAB:
            step((modifiers & B_SHIFT_KEY) ? -1 : 1);
            return true;
        case B_UP_ARROW:
        case B_DOWN_ARROW:
            if (list != nullptr) {
                list->MakeFocus(true);
                list->move(bytes[0] == B_UP_ARROW ? -1 : 1);
            }
            return true;
        case B_ENTER:
            join(CurrentFocus() == host->TextView());
            return true;
        case B_ESCAPE:
            PostMessage(B_QUIT_REQUESTED);
            return true;
        default:
            return false;
        }
    }

    // A click on a row chooses it; the second click of a double click joins it.
    bool mousedown(BMessage* message)
    {
        float x = 0;
        float y = 0;
        int32 clicks = 1;
        message->FindFloat("x", &x);
        message->FindFloat("y", &y);
        message->FindInt32("clicks", &clicks);
        const BRect frame = list->Frame();
        if (!frame.Contains(BPoint(x, y)))
            return false;
        list->MakeFocus(true);
        const int row = list->rowat(BPoint(x - frame.left, y - frame.top));
        if (row >= 0) {
            list->choose(row);
            if (clicks >= 2)
                join(false);
        }
        return true;
    }

    // Moves the keyboard through the name, the list and the host, and round.
    void step(int by)
    {
        std::vector<BView*> order{name->TextView()};
        if (list != nullptr)
            order.push_back(list);
        order.push_back(host->TextView());
        auto at = std::find(order.begin(), order.end(), CurrentFocus());
        const int now = at == order.end() ? 0 : int(at - order.begin());
        const int next = (now + by + int(order.size())) % int(order.size());
        order[std::size_t(next)]->MakeFocus(true);
        if (list != nullptr)
            list->Invalidate();
    }

    // Joins the chosen table, or the host typed; from the host field the host comes first.
    void join(bool hostfirst)
    {
        const std::string typed = host->Text();
        const foundtable* table = list != nullptr ? list->current() : nullptr;
        std::string target;
        if (hostfirst && !typed.empty())
            target = typed;
        else if (table != nullptr)
            target = table->address;
        else
            target = typed;
        if (target.empty())
            return;
        result->give(joinchoice{name->Text(), target});
        PostMessage(B_QUIT_REQUESTED);
    }

    std::shared_ptr<answer> result;
    std::unique_ptr<tablesfound> found;
    BTextControl* name = nullptr;
    tablelist* list = nullptr;
    BTextControl* host = nullptr;
};

}  // namespace

std::optional<joinchoice> askjoin(BRect frame, const joinchoice& preset)
{
    auto result = std::make_shared<answer>();
    std::future<std::optional<joinchoice>> chosen = result->given.get_future();
    auto* window = new joinwindow(frame, preset, result);
    window->Show();
    return chosen.get();
}
