#pragma once
// How every benchmark prints its figures: one table per benchmark, one row per figure, the
// measured value next to its floor (what the protocol's timers and the wire allow at best, or a
// bare Qt program built the same way), the ratio of the two and the target for that ratio.

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace BenchTable {

template <typename T> T median(std::vector<T> values)
{
    if (values.empty())
        return T{};
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline void head(const char* title)
{
    std::printf("\n%s\n", title);
    std::printf("  %-30s %13s %13s %7s %8s  %s\n", "figure", "measured", "floor", "ratio", "target",
                "result");
}

// measured / floor against a target ratio (at most `target`).
inline bool ratioRow(const char* figure, double measured, double floor, const char* unit,
                     double target, int decimals = 1)
{
    const double ratio = floor > 0 ? measured / floor : 0;
    const bool met = floor > 0 && ratio <= target;
    std::printf("  %-30s %9.*f %-3s %9.*f %-3s %7.3f %8.2f  %s\n", figure, decimals, measured, unit,
                decimals, floor, unit, ratio, target, met ? "met" : "MISSED");
    std::fflush(stdout);
    return met;
}

// A figure with a limit of its own and no floor (below `limit`).
inline bool limitRow(const char* figure, double measured, const char* unit, double limit)
{
    const bool met = measured < limit;
    std::printf("  %-30s %9.2f %-3s %13s %7s %6s%.0f%s  %s\n", figure, measured, unit, "-", "-",
                "< ", limit, unit, met ? "met" : "MISSED");
    std::fflush(stdout);
    return met;
}

// A figure with a floor of its own and an absolute limit (at most `limit`).
inline bool limitRowWithFloor(const char* figure, double measured, double floor, const char* unit,
                              double limit)
{
    const bool met = measured <= limit;
    std::printf("  %-30s %9.2f %-3s %9.2f %-3s %7s %6s%.0f%s  %s\n", figure, measured, unit, floor,
                unit, "-", "<= ", limit, unit, met ? "met" : "MISSED");
    std::fflush(stdout);
    return met;
}

// A line of detail under the table, printf-style.
[[gnu::format(printf, 1, 2)]] inline void note(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::printf("    ");
    std::vprintf(format, args);
    std::printf("\n");
    std::fflush(stdout);
    va_end(args);
}

} // namespace BenchTable
