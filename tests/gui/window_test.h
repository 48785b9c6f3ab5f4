#pragma once
// The fixture of the window tests: a private X server for each test, and a screenshot of it
// kept when the test fails.

#include "xserver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace ruktest {

class window_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(x.start(why)) << why;
    }

    void TearDown() override
    {
        if (!HasFailure() || x.name().empty())
            return;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name) {
            if (c == '/')
                c = '_';
        }
        const char* dir = std::getenv("TMPDIR");
        const std::string path =
            std::string(dir != nullptr && *dir != 0 ? dir : "/tmp") + "/ruk_gui_" + name + ".ppm";
        if (x.shot().save(path))
            std::cerr << "The screen at the end: " << path << "\n";
    }

    xserver x;
};

}  // namespace ruktest
