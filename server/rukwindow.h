#pragma once
// The server's log window, "rukwindow ver.0.00", holding the log view; closing it ends the
// server.

#include "program/gamewindow.h"

class rukwindow : public gamewindow {
public:
    explicit rukwindow(BRect frame);
};
