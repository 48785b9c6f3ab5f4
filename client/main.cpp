#include "client/rukcapp.h"

#include <cstdio>

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    rukcapp app(argc, argv);
    app.Run();
    return 0;
}
