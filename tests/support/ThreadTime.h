#pragma once
// The processor time a piece of work takes on the calling thread: what the work itself spends,
// which other programs on a busy machine do not inflate.

#include <time.h>

template <class Work> double MillisecondsOf(Work work) {
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
    };
    const double start = now();
    work();
    return now() - start;
}
