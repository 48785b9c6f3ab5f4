/*
 * Builds and shows a modal alert box as a BWindow with one BView. show() sizes the box to the
 * wrapped text, then gives one shared answer object to both the window and its view. A click,
 * Enter, Escape or a close request each call give(), which passes an index to the caller's
 * callback only the first time. Go() turns that callback into a promise the caller waits on, and
 * the messenger form sends a copy of the message instead. The BAlert itself is deleted at the end
 * of show().
 */
#include "Alert.h"

#include "display/display.h"
#include "interface/InterfaceDefs.h"
#include "interface/text_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>

namespace {

constexpr float width = 360;
constexpr float margin = 16;
constexpr float buttonwidth = 90;
constexpr float buttonheight = 24;
constexpr float textsize = 13;

// Where the index of the button pressed goes, once.
struct answer {
    std::function<void(int32)> tell;
    bool given = false;  // only on the alert window's thread

    void give(int32 index)
    {
        // Only the first call reports: pressing a button gives its index, and the quit request
        // that follows gives 0, which is then ignored.
        if (!given) {
            given = true;
            tell(index);
        }
    }
};

BFont textfont()
{
    BFont font(*be_plain_font);
    font.SetSize(textsize);
    return font;
}

// The text, and the buttons in a row at the bottom right, the last one at the right end.
class alertview : public BView {
public:
    alertview(BRect frame, const std::string& text, const std::vector<std::string>& buttons,
              std::shared_ptr<answer> result)
        : BView(frame, "alertview", B_FOLLOW_ALL_SIDES, B_WILL_DRAW), text(text), buttons(buttons),
          result(std::move(result))
    {
        SetViewColor(232, 232, 232);
    }

    void AttachedToWindow() override { MakeFocus(true); }

    void Draw(BRect) override
    {
        const BFont font = textfont();
        font_height metrics;
        font.GetHeight(&metrics);
        SetFont(&font);
        SetHighColor(0, 0, 0);
        SetLowColor(ViewColor());
        // Wraps to the box's width less both margins, the same layout that show() measured to size
        // the box.
        const textlayout lines(text, font, width - 2 * margin);
        for (int i = 0; i < lines.lines(); i++) {
            // Line i's top is margin plus i line heights, and its baseline lies one ascent lower.
            const float top = margin + float(i) * lineheight(font);
            drawtext(lines, i, BPoint(margin, top + metrics.ascent));
        }
        for (std::size_t i = 0; i < buttons.size(); i++) {
            const BRect frame = button(i);
            SetHighColor(120, 120, 140);
            FillRoundRect(frame, 4, 4);
            SetHighColor(250, 250, 250);
            FillRoundRect(BRect(frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1),
                          3, 3);
            SetHighColor(0, 0, 0);
            SetLowColor(250, 250, 250);
            // Centres the label: horizontally by its width, and vertically by placing the baseline
            // at top + (height + ascent − descent) / 2.
            const float x = frame.left + (frame.Width() - font.StringWidth(buttons[i].c_str())) / 2;
            const float y = frame.top + (frame.Height() + metrics.ascent - metrics.descent) / 2;
            DrawString(buttons[i].c_str(), BPoint(std::round(x), std::round(y)));
            SetLowColor(ViewColor());
        }
    }

    void MouseDown(BPoint where) override
    {
        for (std::size_t i = 0; i < buttons.size(); i++) {
            if (button(i).Contains(where))
                press(int32(i));
        }
    }

    void KeyDown(const char* bytes, int32 numBytes) override
    {
        // Enter and Escape both press the last button.
        if (numBytes > 0 && (bytes[0] == B_ENTER || bytes[0] == B_ESCAPE))
            press(int32(buttons.size()) - 1);
    }

private:
    BRect button(std::size_t index) const
    {
        const BRect bounds = Bounds();
        // Buttons are laid out from the right. The last ends one margin in from the edge, and each
        // earlier one sits a button width plus half a margin further left. In a 360-wide box
        // (right 359), three buttons end at 343, 245 and 147.
        const float right =
            bounds.right - margin - float(buttons.size() - 1 - index) * (buttonwidth + margin / 2);
        return BRect(right - buttonwidth, bounds.bottom - margin - buttonheight, right,
                     bounds.bottom - margin);
    }

    void press(int32 index)
    {
        result->give(index);
        // The quit request closes the window, and its QuitRequested call finds the answer already
        // given.
        Window()->PostMessage(B_QUIT_REQUESTED);
    }

    std::string text;
    std::vector<std::string> buttons;
    std::shared_ptr<answer> result;
};

class alertwindow : public BWindow {
public:
    alertwindow(BRect frame, const std::string& title, std::shared_ptr<answer> result)
        : BWindow(frame, title.c_str(), B_MODAL_WINDOW, 0), result(std::move(result))
    {}

    // Closing the box counts as its first button.
    bool QuitRequested() override
    {
        result->give(0);
        return true;
    }

private:
    std::shared_ptr<answer> result;
};

}  // namespace

BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1,
               const char* button2, button_width, alert_type)
    : title(title ? title : ""), text(text ? text : "")
{
    // Null labels are skipped, so indices count only the labels present: "A", null, "C" gives
    // indices 0 and 1.
    for (const char* label : {button0, button1, button2}) {
        if (label != nullptr)
            buttons.emplace_back(label);
    }
    if (buttons.empty())
        buttons.emplace_back("OK");
}

int32 BAlert::Go()
{
    auto pressed = std::make_shared<std::promise<int32>>();
    std::future<int32> index = pressed->get_future();
    // A shared_ptr is used because std::function needs a copyable callable and a promise can only
    // be moved.
    show([pressed](int32 which) { pressed->set_value(which); });
    // Blocks until the alert's window thread answers; without a screen, show() has already
    // answered.
    return index.get();
}

void BAlert::Go(const BMessenger& target, const BMessage& message)
{
    // The messenger and the message are copied into the callback, because the alert is deleted
    // long before any answer.
    show([target, message](int32 which) {
        BMessage answered(message);
        answered.AddInt32("which", which);
        target.SendMessage(&answered);
    });
}

void BAlert::show(std::function<void(int32)> tell)
{
    if (display::headless()) {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
        tell(0);
        // The BAlert must have been made with new, and no member may be touched after this line.
        delete this;
        return;
    }
    const int lines = textlayout(text, textfont(), width - 2 * margin).lines();
    // Height is top margin, the text lines, a margin, the buttons and the bottom margin. With
    // three lines at a line height of 16, that is 32 + 48 + 16 + 24 = 120.
    const float height = 2 * margin + float(lines) * lineheight(textfont()) + margin + buttonheight;
    const BRect frame(200, 200, 200 + width - 1, 200 + std::ceil(height) - 1);
    auto result = std::make_shared<answer>();
    result->tell = std::move(tell);
    auto* window = new alertwindow(frame, title, result);
    window->AddChild(new alertview(window->Bounds(), text, buttons, result));
    window->Show();
    // The view holds its own copies of the text and the buttons, so the alert can go while the box
    // is up.
    delete this;
}
