#include "ai/levelarg.h"
#include "ai/rukaiapp.h"

#include <cstdio>

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const char* bad = "";
    const auto level = levelarg(argc, argv, &bad);
    if (!level) {
        std::fprintf(stderr, "There is no level \"%s\": the levels are %s.\n", bad,
                     strategy::levelnames());
        return 2;
    }
    rukaiapp app(argc, argv, *level);
    app.Run();
    return 0;
}
