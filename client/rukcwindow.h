#pragma once
// The person's window: "rukc ver.0.00", holding the table view.

#include "client/clientwindow.h"

class rukcwindow : public clientwindow {
public:
    explicit rukcwindow(BRect frame);
};
