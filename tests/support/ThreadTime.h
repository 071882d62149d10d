#pragma once
// The processor time a piece of work takes on the calling thread: what a game itself spends, which
// the other programs of a busy machine do not inflate.

#include <time.h>

// The milliseconds of processor time `work` takes on this thread.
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
