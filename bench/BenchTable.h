#pragma once
// How every benchmark prints its figures: one table per benchmark, one row per figure, the
// measured value next to its floor (what the protocol's timers and the wire allow at best, or a
// bare Qt program built the same way), the ratio of the two and the target for that ratio.

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace BenchTable {

// The short form the test command runs (ORVALO_BENCH_SHORT=1): one round, a few beacons, the
// smallest history. It shows that the benchmark still runs and reads what it must; its figures
// mean nothing and no target is judged on them.
inline bool shortForm()
{
    const char* value = std::getenv("ORVALO_BENCH_SHORT");
    return value && *value && std::strcmp(value, "0") != 0;
}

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

// The CPU the tool used over `wallSeconds`, apart from the simulated beacons and lines (which
// run on threads or in processes of their own and are measured there), as a share of one core.
inline void cpuNote(const char* what, double toolSeconds, double simulationSeconds,
                    double wallSeconds)
{
    const double share = wallSeconds > 0 ? 100.0 * toolSeconds / wallSeconds : 0;
    const double simulationShare = wallSeconds > 0 ? 100.0 * simulationSeconds / wallSeconds : 0;
    std::printf("    CPU %s: the tool %.1f %% of one core (%.2f s in %.1f s); the simulation "
                "apart %.1f %%\n",
                what, share, toolSeconds, wallSeconds, simulationShare);
    std::fflush(stdout);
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
