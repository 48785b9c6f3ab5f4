/*
 * Builds the log window around a 400 by 300 log view.
 */
#include "rukwindow.h"

#include "server/rukview.h"

rukwindow::rukwindow(BRect frame)
    : gamewindow(frame, "rukwindow ver.0.00", new rukview(BRect(0, 0, 399, 299)), "log")
{}
