#pragma once
// A folder of a test's own under $TMPDIR (or /tmp), made empty and removed with everything in
// it when the test is done: where a program under test keeps its files ($XDG_STATE_HOME).

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

namespace ruktest {

class scratch_folder {
public:
    scratch_folder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/ruk_scratch_XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            folder = pattern;
    }
    ~scratch_folder()
    {
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;

    // Empty when no folder could be made.
    const std::string& path() const { return folder; }

private:
    std::string folder;
};

}  // namespace ruktest
