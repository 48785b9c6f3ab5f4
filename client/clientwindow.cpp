#include "clientwindow.h"

#include "app/Messenger.h"
#include "client/clientapp.h"

clientwindow::clientwindow(BRect frame, const char* title, BView* view)
    : BWindow(frame, title, B_DOCUMENT_WINDOW, 0, B_CURRENT_WORKSPACE), view(view)
{
    AddChild(view);
}

clientwindow::~clientwindow()
{
    // The view was taken out when the window was asked to close; nothing else frees it.
    if (view != nullptr && view->Window() == nullptr)
        delete view;
}

bool clientwindow::QuitRequested()
{
    static_cast<clientapp*>(be_app)->quitflag = 1;
    RemoveChild(view);
    BMessenger(be_app).SendMessage(B_QUIT_REQUESTED);
    return true;
}
