#include "Alert.h"

#include "display/Display.h"

#include <cstdio>

BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1,
               const char* button2, button_width, alert_type)
    : title(title ? title : ""), text(text ? text : "")
{
    buttons[0] = button0 ? button0 : "";
    buttons[1] = button1 ? button1 : "";
    buttons[2] = button2 ? button2 : "";
}

int32 BAlert::Go()
{
    // With no screen nobody can press a button: the text is written out and the first
    // button counts as pressed.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    delete this;
    return 0;
}
