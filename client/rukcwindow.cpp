#include "rukcwindow.h"

#include "client/rukcview.h"

rukcwindow::rukcwindow(BRect frame)
    : gamewindow(frame, "rukc ver.0.00", new rukcview(BRect(0, 0, 399, 299)))
{}
