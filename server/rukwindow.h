#pragma once
// The server's log window; closing it ends the server.

#include "interface/Window.h"

class rukview;

class rukwindow : public BWindow {
public:
    explicit rukwindow(BRect frame);
    ~rukwindow() override;

    bool QuitRequested() override;

    rukview* view;
};
