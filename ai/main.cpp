#include "ai/rukaiapp.h"

#include <cstdio>

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    rukaiapp app(argc, argv);
    app.Run();
    return app.gaveup() ? 1 : 0;
}
