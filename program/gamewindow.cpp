#include "gamewindow.h"

#include "app/Messenger.h"
#include "program/gameapp.h"
#include "program/windowplaces.h"

gamewindow::gamewindow(BRect frame, const char* title, BView* view, const char* placename)
    : BWindow(placename != nullptr ? windowplaces::recall(placename, frame) : frame, title,
              B_DOCUMENT_WINDOW, 0, B_CURRENT_WORKSPACE),
      view(view), placename(placename)
{
    if (view->ResizingMode() == B_FOLLOW_ALL_SIDES)
        view->ResizeTo(Bounds().Width(), Bounds().Height());
    AddChild(view);
}

gamewindow::~gamewindow()
{
    // The view was taken out when the window was asked to close; nothing else frees it.
    if (view != nullptr && view->Window() == nullptr)
        delete view;
}

bool gamewindow::QuitRequested()
{
    if (placename != nullptr)
        windowplaces::keep(placename, Frame());
    if (auto* app = dynamic_cast<gameapp*>(be_app))
        app->quitflag = 1;
    // Taken out before the window goes, the view gets none of the 'draw' and 'prnt'
    // messages that the main thread may still post until it sees quitflag.
    RemoveChild(view);
    BMessenger(be_app).SendMessage(B_QUIT_REQUESTED);
    return true;
}
