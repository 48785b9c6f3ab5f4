#pragma once
// The computer player's table: the shared table and status view, and no input at all.

#include "client/tableview.h"

class rukaiview : public tableview {
public:
    explicit rukaiview(BRect frame) : tableview(frame, "rukaiview") {}
};
