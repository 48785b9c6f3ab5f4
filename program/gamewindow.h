#pragma once
// The one window of a program, holding its one view. Closing it, by the user or when the
// program's work is done, ends the program: the program's loops stop on quitflag, the view
// leaves the window and the application is asked to quit. A window with a place name opens
// where and at the size it was when it last closed (program/windowplaces.h), and its view,
// when it follows the window's sides, takes that size before it is attached.

#include "interface/Window.h"

class gamewindow : public BWindow {
public:
    ~gamewindow() override;

    bool QuitRequested() override;

    BView* view;

protected:
    // The window holds the view from the start; the application shows it (gameapp::open).
    gamewindow(BRect frame, const char* title, BView* view, const char* placename = nullptr);

private:
    const char* placename;
};
