#pragma once
// The spread of measured times, as the benchmarks and the tests that keep a record report it:
// sorted once, then read at any fraction, the median at one half.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace ruktest {

class spread {
public:
    explicit spread(std::vector<double> measured) : times(std::move(measured))
    {
        std::sort(times.begin(), times.end());
    }

    std::size_t count() const { return times.size(); }
    // The time that a fraction of the measurements (0..1) lie below, between two of them where
    // it falls between; 0 when there are none.
    double at(double fraction) const
    {
        if (times.empty())
            return 0;
        const double rank = std::clamp(fraction, 0.0, 1.0) * double(times.size() - 1);
        const std::size_t below = std::size_t(rank);
        const std::size_t above = std::min(below + 1, times.size() - 1);
        return times[below] + (rank - double(below)) * (times[above] - times[below]);
    }
    double median() const { return at(0.5); }
    double least() const { return at(0); }
    double most() const { return at(1); }

private:
    std::vector<double> times;
};

}  // namespace ruktest
