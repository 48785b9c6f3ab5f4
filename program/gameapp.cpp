#include "gameapp.h"

#include "interface/Alert.h"
#include "program/gamewindow.h"
#include "program/logview.h"

gameapp::gameapp(const char* signature, const char* about)
    : BApplication(signature), about(about)
{
}

void gameapp::open(gamewindow* window)
{
    windowtarget = BMessenger(window);
    viewtarget = BMessenger(window->view);
    window->Show();  // from here the window may close at any time: only messages reach it
}

void gameapp::mprint(const char* text)
{
    BMessage message(printmessage);
    message.AddString("str", text);
    viewtarget.SendMessage(&message, nullptr, B_INFINITE_TIMEOUT);
}

void gameapp::closewindow()
{
    windowtarget.SendMessage(B_QUIT_REQUESTED);
}

void gameapp::AboutRequested()
{
    (new BAlert("", about, "Thank you", nullptr, nullptr, B_WIDTH_AS_USUAL, B_INFO_ALERT))->Go();
}
