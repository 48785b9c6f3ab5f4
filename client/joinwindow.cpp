#include "joinwindow.h"

#include "client/serveraddress.h"
#include "client/tablerows.h"
#include "client/tablesfound.h"
#include "game/notices.h"
#include "interface/InterfaceDefs.h"
#include "interface/TextControl.h"
#include "interface/Window.h"
#include "program/gameapp.h"
#include "program/windowplaces.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

// The choices made in the window, for the program's thread; closed once the person closed
// the window. The window hands over one choice at a time: the next only after the program
// said why the last one did not seat the person.
struct joinanswers {
    std::mutex lock;
    std::condition_variable changed;
    std::optional<joinchoice> given;
    bool closed = false;

    void give(joinchoice choice)
    {
        std::lock_guard<std::mutex> hold(lock);
        given = std::move(choice);
        changed.notify_all();
    }

    void close()
    {
        std::lock_guard<std::mutex> hold(lock);
        closed = true;
        changed.notify_all();
    }

    std::optional<joinchoice> next()
    {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [this] { return given || closed; });
        std::optional<joinchoice> choice = closed ? std::nullopt : std::move(given);
        given.reset();
        return choice;
    }
};

namespace {

constexpr uint32 tablesmessage = fourcc("tabl");
constexpr uint32 refusedmessage = fourcc("rfsd");  // "why": the sentence
constexpr uint32 takenmessage = fourcc("tken");    // the table takes the window's place

// Where things stand in the window, in pixels: the name field, the list's label and rows,
// the host field and the line on the keys.
constexpr float margin = 12;
constexpr float fieldheight = 24;
constexpr float divider = 96;
constexpr float nametop = 12;
constexpr float labelbaseline = 60;
constexpr float listtop = 68;
constexpr float rowheight = 22;
constexpr int rowsshown = 6;
constexpr float hosttop = listtop + rowheight * rowsshown + 12;
constexpr float hintbaseline = hosttop + fieldheight + 26;
constexpr float passwordtop = hosttop + fieldheight + 8;  // in place of the line on the keys
constexpr float noticebaseline = hintbaseline + 20;
constexpr float textsize = 13;
constexpr float scrollbarwidth = 4;

const rgb_color background{232, 232, 232, 255};
const rgb_color listback{255, 255, 255, 255};
const rgb_color chosen{60, 110, 200, 255};
const rgb_color hintcolour{90, 90, 90, 255};
const rgb_color refusalcolour{170, 0, 0, 255};

BFont textfont()
{
    BFont font(*be_plain_font);
    font.SetSize(textsize);
    return font;
}

// The tables found, one a row, as many as fit; the chosen one is filled. A click chooses, a
// double click joins; the arrows and the pages move the choice, the wheel the rows in sight.
// A bar at the right shows where the rows in sight stand when not all of them fit.
class tablelist : public BView {
public:
    explicit tablelist(BRect frame)
        : BView(frame, "tables", B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE), rows(rowsshown)
    {
        SetViewColor(listback);
    }

    tablerows rows;

    // Which row in sight the point is on, or -1.
    static int rowat(BPoint where)
    {
        const int row = int(std::floor(where.y / rowheight));
        return row >= 0 && row < rowsshown ? row : -1;
    }

    void MessageReceived(BMessage* message) override
    {
        float delta = 0;
        if (message->what == B_MOUSE_WHEEL_CHANGED &&
            message->FindFloat("be:wheel_delta_y", &delta) == B_OK) {
            rows.scroll(delta < 0 ? -1 : delta > 0 ? 1 : 0);
            Invalidate();
            return;
        }
        BView::MessageReceived(message);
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
        const std::vector<foundtable>& tables = rows.tables();
        if (tables.empty()) {
            SetHighColor(110, 110, 110);
            SetLowColor(listback);
            DrawString("Looking for tables on this network...",
                       BPoint(8, std::round((rowheight + metrics.ascent) / 2)));
            return;
        }
        const bool scrolls = int(tables.size()) > rows.rows();
        const float right = bounds.right - 1 - (scrolls ? scrollbarwidth + 2 : 0);
        for (int row = 0; row < rows.rows(); row++) {
            const int table = rows.tableat(row);
            if (table < 0)
                break;
            const float top = float(row) * rowheight;
            const bool on = table == rows.chosen();
            if (on) {
                SetHighColor(chosen);
                FillRect(BRect(1, top + 1, right, top + rowheight - 1));
            }
            SetHighColor(on ? rgb_color{255, 255, 255, 255} : rgb_color{0, 0, 0, 255});
            SetLowColor(on ? chosen : listback);
            DrawString(rowtext(tables[std::size_t(table)]).c_str(),
                       BPoint(8, std::round(top + (rowheight + metrics.ascent) / 2)));
        }
        if (scrolls) {
            const float track = bounds.Height() - 4;
            const float each = track / float(tables.size());
            const float top = 2 + each * float(rows.first());
            SetHighColor(150, 150, 150);
            FillRect(BRect(bounds.right - 1 - scrollbarwidth, top, bounds.right - 2,
                           top + each * float(rows.rows())));
        }
    }
};

// The window's face: the labels and the line on the keys, under the controls.
class joinback : public BView {
public:
    joinback(BRect frame, bool searching)
        : BView(frame, "join", B_FOLLOW_ALL_SIDES, B_WILL_DRAW), searching(searching)
    {
        SetViewColor(background);
    }

    // A line under the keys' line: what the window is doing, or why a choice failed.
    void notify(const std::string& text, bool refusal)
    {
        notice = text;
        refused = refusal;
        Invalidate();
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
        SetHighColor(hintcolour);
        if (!asking)
            DrawString("Enter or a double click joins. Tab moves, Esc closes.",
                       BPoint(margin, hintbaseline));
        if (!notice.empty()) {
            SetHighColor(refused ? refusalcolour : hintcolour);
            DrawString(notice.c_str(), BPoint(margin, noticebaseline));
        }
    }

    // The password field stands where the line on the keys was.
    void askpassword()
    {
        asking = true;
        Invalidate();
    }

private:
    bool searching;
    bool asking = false;
    std::string notice;
    bool refused = false;
};

class joinwindow : public BWindow {
public:
    joinwindow(BRect frame, const joinchoice& preset, std::shared_ptr<joinanswers> answers)
        : BWindow(windowplaces::recall("join", frame), "Join a table", B_TITLED_WINDOW, 0),
          answers(std::move(answers))
    {
        found = std::make_unique<tablesfound>(BMessenger(this), tablesmessage);
        const BRect bounds = Bounds();
        back = new joinback(bounds, found->searching());
        AddChild(back);
        const float right = bounds.right - margin;
        name = addfield(back, nametop, "name", "Your name", preset.name);
        if (found->searching()) {
            list = new tablelist(BRect(margin, listtop, right, listtop + rowheight * rowsshown));
            back->AddChild(list);
        }
        host = addfield(back, hosttop, "host", "Or a host", preset.host);
        // Found tables come first; without them, the host.
        if (list != nullptr)
            list->MakeFocus(true);
        else
            host->TextView()->MakeFocus(true);
    }

    // Closed by the person, it ends the program, also while a choice is being tried; closed
    // for the table, it only goes.
    bool QuitRequested() override
    {
        windowplaces::keep("join", Frame());
        if (!taken) {
            answers->close();
            if (auto* app = dynamic_cast<gameapp*>(be_app))
                app->quitflag = 1;
        }
        return true;
    }

    void MessageReceived(BMessage* message) override
    {
        const char* why = nullptr;
        switch (message->what) {
        case tablesmessage:
            if (list != nullptr) {
                list->rows.settables(found->list());
                list->Invalidate();
            }
            return;
        case refusedmessage:
            trying = false;
            if (message->FindString("why", &why) == B_OK && why != nullptr) {
                back->notify("Not seated at " + tried + ": " + why + ".", true);
                if (std::string(why) + "\n" == notice::needspassword)
                    askpassword();
            }
            return;
        case takenmessage:
            taken = true;
            PostMessage(B_QUIT_REQUESTED);
            return;
        default:
            BWindow::MessageReceived(message);
        }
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
        case B_PAGE_UP:
        case B_PAGE_DOWN:
            if (list != nullptr) {
                const int page = list->rows.rows();
                const int by = bytes[0] == B_UP_ARROW     ? -1
                               : bytes[0] == B_DOWN_ARROW ? 1
                               : bytes[0] == B_PAGE_UP    ? -page
                                                          : page;
                list->MakeFocus(true);
                list->rows.move(by);
                list->Invalidate();
            }
            return true;
        case B_ENTER:
            join(CurrentFocus() == host->TextView() ||
                 (password != nullptr && CurrentFocus() == password->TextView() && hostlast));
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
        const int row = tablelist::rowat(BPoint(x - frame.left, y - frame.top));
        if (row >= 0 && list->rows.tableat(row) >= 0) {
            list->rows.choose(row);
            list->Invalidate();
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
        if (password != nullptr)
            order.push_back(password->TextView());
        auto at = std::find(order.begin(), order.end(), CurrentFocus());
        const int now = at == order.end() ? 0 : int(at - order.begin());
        const int next = (now + by + int(order.size())) % int(order.size());
        order[std::size_t(next)]->MakeFocus(true);
        if (list != nullptr)
            list->Invalidate();
    }

    // Joins the chosen table, or the host typed; from the host field the host comes first.
    // One choice at a time is tried; a full table is not.
    void join(bool hostfirst)
    {
        if (trying)
            return;
        const std::string typed = host->Text();
        const foundtable* table = list != nullptr ? list->rows.current() : nullptr;
        std::string target;
        std::string label;
        hostlast = (hostfirst && !typed.empty()) || table == nullptr;
        if (hostlast) {
            target = label = typed;
        } else if (table->full()) {
            back->notify("That table is full: every seat is taken.", true);
            return;
        } else {
            target = writeaddress(table->address, table->port);
            label = writeaddress(table->host.empty() ? table->address : table->host, table->port);
        }
        if (target.empty())
            return;
        const std::string given = password != nullptr ? password->Text() : "";
        if (!hostlast && table->privatetable && given.empty()) {
            askpassword();
            back->notify("That table is private: type its password, then Enter.", true);
            return;
        }
        trying = true;
        tried = label;
        back->notify("Joining " + label + " ...", false);
        answers->give(joinchoice{name->Text(), target, given});
    }

    // Shows the password field, once, and gives it the keyboard.
    void askpassword()
    {
        if (password == nullptr) {
            back->askpassword();
            password = addfield(back, passwordtop, "password", "Password", "");
        }
        password->TextView()->MakeFocus(true);
        if (list != nullptr)
            list->Invalidate();
    }

    std::shared_ptr<joinanswers> answers;
    std::unique_ptr<tablesfound> found;
    joinback* back = nullptr;
    BTextControl* name = nullptr;
    tablelist* list = nullptr;
    BTextControl* host = nullptr;
    BTextControl* password = nullptr;  // shown once a table needs its password
    bool hostlast = false;             // the last choice was the host typed
    bool trying = false;               // a choice is being tried
    std::string tried;                 // the table or host of that choice, as the person knows it
    bool taken = false;                // the table takes the window's place
};

}  // namespace

joinask::joinask(BRect frame, const joinchoice& preset) : answers(std::make_shared<joinanswers>())
{
    auto* shown = new joinwindow(frame, preset, answers);
    window = BMessenger(shown);
    shown->Show();
}

joinask::~joinask()
{
    close();
}

std::optional<joinchoice> joinask::next()
{
    return answers->next();
}

void joinask::refused(const std::string& why)
{
    BMessage message(refusedmessage);
    message.AddString("why", why.c_str());
    window.SendMessage(&message);
}

void joinask::close()
{
    window.SendMessage(takenmessage);
}
