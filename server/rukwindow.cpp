#include "rukwindow.h"

#include "app/Application.h"
#include "app/Messenger.h"
#include "server/rukapp.h"
#include "server/rukview.h"

rukwindow::rukwindow(BRect frame)
    : BWindow(frame, "rukwindow ver.0.00", B_DOCUMENT_WINDOW, 0, B_CURRENT_WORKSPACE)
{
    view = new rukview(BRect(0, 0, 399, 299));
    AddChild(view);
    Show();
}

rukwindow::~rukwindow()
{
    // The view was taken out when the window was asked to close; nothing else frees it.
    if (view != nullptr && view->Window() == nullptr)
        delete view;
}

bool rukwindow::QuitRequested()
{
    static_cast<rukapp*>(be_app)->quitflag = 1;
    RemoveChild(view);
    BMessenger(be_app).SendMessage(B_QUIT_REQUESTED);
    return true;
}
