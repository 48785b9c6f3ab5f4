#pragma once
// The person's window: "rukc ver.0.00", holding the table view.

#include "program/gamewindow.h"

class rukcwindow : public gamewindow {
public:
    explicit rukcwindow(BRect frame);
};
