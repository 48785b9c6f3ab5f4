#include "rukaiwindow.h"

#include "ai/rukaiview.h"

rukaiwindow::rukaiwindow(BRect frame)
    : gamewindow(frame, "raver ver.0.00", new rukaiview(BRect(0, 0, 399, 299)))
{}
