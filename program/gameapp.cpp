#include "gameapp.h"

#include "display/display.h"
#include "interface/Alert.h"
#include "program/gamewindow.h"
#include "program/logview.h"

#include "kernel/OS.h"

// Defined by the source that the build generates from the icon's PNG (desktop/embed.cmake).
extern const unsigned char ruk_window_icon_png[];
extern const std::size_t ruk_window_icon_png_size;

gameapp::gameapp(const char* signature, const char* program, const char* what)
    : BApplication(signature)
{
    display::seticon(ruk_window_icon_png, ruk_window_icon_png_size);
    about = std::string(program) + " ver.0.00   2012. 2.12\n\n" + what +
            "\nWritten for Linux desktops by the ruk team.";
}

void gameapp::open(gamewindow* window)
{
    windowtarget = BMessenger(window);
    viewtarget = BMessenger(window->view);
    window->Show();  // from here the window may close at any time: only messages reach it
}

void gameapp::mprint(const char* text, bool replaces)
{
    BMessage message(printmessage);
    message.AddString(printfield, text);
    if (replaces)
        message.AddInt32(replacefield, 1);
    viewtarget.SendMessage(&message, nullptr, B_INFINITE_TIMEOUT);
}

void gameapp::closewindow()
{
    windowtarget.SendMessage(B_QUIT_REQUESTED);
}

void gameapp::AboutRequested()
{
    auto* box = new BAlert("", about.c_str(), "Thank you", nullptr, nullptr, B_WIDTH_AS_USUAL,
                           B_INFO_ALERT);
    box->Go();  // the box deletes itself once its button is pressed
}

bool gameapp::nextpass()
{
    snooze(passlength);
    return !quitflag;
}
