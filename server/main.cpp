#include "server/rukapp.h"

#include <cstdio>

int main()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    rukapp app;
    app.Run();
    return 0;
}
