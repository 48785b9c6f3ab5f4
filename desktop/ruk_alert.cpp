// ruk_alert TEXT: shows the text in a small box with one button, "OK", and ends when it is
// pressed or the box is closed. The launcher tells its refusals with it when it was started
// from the desktop's menu, where nobody reads standard error. Without a display the text goes
// to standard error.

#include "app/Application.h"
#include "interface/Alert.h"
#include "program/usage.h"

int main(int argc, char** argv)
{
    if (answered(argc, argv,
                 {"ruk_alert", "TEXT",
                  "Show TEXT in a small window with one button, OK, and wait until it is "
                  "pressed.\n"}))
        return 0;
    if (argc != 2)
        return 2;
    BApplication app("application/x-vnd.Kolm-rukalert");
    auto* box = new BAlert("ruk", argv[1], "OK", nullptr, nullptr, B_WIDTH_AS_USUAL, B_STOP_ALERT);
    box->Go();  // the box deletes itself
    return 0;
}
