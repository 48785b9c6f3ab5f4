#pragma once
// A window: a looper with its own thread from Show() on, and a tree of views. On a screen it
// has a native window: input from the display arrives as messages, and after each message
// that left something to draw, the window composes its picture from its views and hands it
// to the display. F1 asks the application for its About box; Control+Q closes the window as
// its close box does.

#include "app/Looper.h"
#include "interface/Rect.h"
#include "interface/View.h"
#include "interface/canvas.h"

#include <string>

enum window_type {
    B_TITLED_WINDOW = 1,
    B_MODAL_WINDOW = 3,
    B_DOCUMENT_WINDOW = 11,
};

constexpr uint32 B_CURRENT_WORKSPACE = 0;

class BWindow : public BLooper {
public:
    BWindow(BRect frame, const char* title, window_type type, uint32 flags,
            uint32 workspace = B_CURRENT_WORKSPACE);
    ~BWindow() override;  // deletes the views still in the window

    // Starts the window's thread; the window deletes itself when it quits.
    void Show();
    void Quit() override;

    void AddChild(BView* view);
    bool RemoveChild(BView* view);
    int32 CountChildren() const;
    BView* ChildAt(int32 index) const;
    BView* FindView(const char* name) const;
    BView* CurrentFocus() const { return focus; }

    BRect Frame() const { return frame; }
    BRect Bounds() const { return BRect(0, 0, frame.Width(), frame.Height()); }
    window_type Type() const { return type; }

    // Wanted: the window asks for the person's attention, as task bars show it, if it has
    // not the keyboard now, until it gets the keyboard or is no longer wanted.
    void AskAttention(bool wanted);

    void SetPulseRate(bigtime_t rate);
    bigtime_t PulseRate() const { return pulserate; }

    // Asks every window to close as its close box would; returns how many were asked.
    static int CloseAll();

protected:
    void DispatchMessage(BMessage* message, BHandler* handler) override;
    bigtime_t timeuntiltick() const override;
    void tick() override;

private:
    friend class BView;
    void pulseviews(BView* view);
    void invalidate() { dirty = true; }

    // The picture, drawn again when something asked for it.
    void update();
    // Draws the view and its children with the view's top left corner at (x, y).
    void compose(BView* view, cairo_surface_t* picture, int x, int y, pixelbox visible);

    // Input from the display.
    bool takeinput(BMessage* message);
    void mousedown(BMessage* message);
    void keydown(BMessage* message);
    void wheel(BMessage* message);
    void resized(float width, float height);
    void trackmouse(BMessage* message);

    BView top;
    std::string title;
    BRect frame;
    window_type type;
    bool running = false;
    bigtime_t pulserate = 500000;
    bigtime_t nextpulse = 0;

    int32 native = -1;  // the display's window, none when headless
    bool dirty = true;
    BView* focus = nullptr;
    BPoint mouse;
    uint32 buttons = 0;
};
