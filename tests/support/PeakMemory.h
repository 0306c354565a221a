#pragma once
// The process's peak resident memory, for loose checks that a burst of input leaves memory
// bounded.

#include <sys/resource.h>

#include <QtGlobal>

inline qint64 peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// AddressSanitizer holds freed memory back for a long while, so that the peak there grows with
// every allocation made, not with what is kept: the figure means nothing in such a build.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool PeakMeansWhatIsKept = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool PeakMeansWhatIsKept = false;
#else
inline constexpr bool PeakMeansWhatIsKept = true;
#endif
#else
inline constexpr bool PeakMeansWhatIsKept = true;
#endif
