#pragma once
// The computer player's window: "raver ver.0.00", holding its table view.

#include "client/clientwindow.h"

class rukaiwindow : public clientwindow {
public:
    explicit rukaiwindow(BRect frame);
};
