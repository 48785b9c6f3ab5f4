#pragma once
// The computer player's window: "raver ver.0.00", holding its table view.

#include "program/gamewindow.h"

class rukaiwindow : public gamewindow {
public:
    explicit rukaiwindow(BRect frame);
};
