#pragma once
// The one window of a client. Closing it, by the user or at the end of the game connection,
// ends the program: the client loops stop, the view leaves the window and the application
// is asked to quit.

#include "interface/Window.h"

class clientwindow : public BWindow {
public:
    ~clientwindow() override;

    bool QuitRequested() override;

    BView* view;

protected:
    // The window holds the view from the start; the application shows it (clientapp::open).
    clientwindow(BRect frame, const char* title, BView* view);
};
