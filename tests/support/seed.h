#pragma once
// The one source of random seeds for the tests: a fresh seed for every run, recorded in the
// test's report (the "seed" property) and said on its output, so that a run that fails can be
// played again: with RUK_TEST_SEED=<seed> in the environment, every test takes that seed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

namespace ruktest {

inline unsigned fresh_seed()
{
    const char* given = std::getenv("RUK_TEST_SEED");
    const unsigned seed = given != nullptr && *given != 0
                              ? unsigned(std::strtoul(given, nullptr, 10))
                              : std::random_device{}();
    ::testing::Test::RecordProperty("seed", std::to_string(seed));
    std::cout << "seed " << seed << " (RUK_TEST_SEED=" << seed << " plays it again)\n";
    return seed;
}

}  // namespace ruktest
