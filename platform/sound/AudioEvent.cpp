#include "platform/sound/AudioEvent.h"

#include <condition_variable>
#include <mutex>

namespace {

// All events share one lock and one condition, so that a wait can watch several events at once.
// There are only a handful of events and signals come a few times a second, so the shared lock
// is never contended in practice.
std::mutex& EventLock() {
    static std::mutex lock;
    return lock;
}

std::condition_variable& EventCondition() {
    static std::condition_variable condition;
    return condition;
}

} // namespace

void AudioEvent::Set() {
    {
        std::lock_guard<std::mutex> guard(EventLock());
        signalled_ = true;
    }
    EventCondition().notify_all();
}

void AudioEvent::Reset() {
    std::lock_guard<std::mutex> guard(EventLock());
    signalled_ = false;
}

bool AudioEvent::Wait(std::chrono::microseconds timeout) {
    return WaitAny({this}, timeout) == 0;
}

int AudioEvent::WaitAny(std::initializer_list<AudioEvent*> events,
                        std::chrono::microseconds timeout) {
    std::unique_lock<std::mutex> guard(EventLock());
    AudioEvent* found = nullptr;
    int index = TimedOut;
    EventCondition().wait_for(guard, timeout, [&] {
        index = 0;
        for (AudioEvent* event : events) {
            if (event->signalled_) {
                found = event;
                return true;
            }
            ++index;
        }
        return false;
    });
    if (found == nullptr) {
        return TimedOut;
    }
    found->signalled_ = false;
    return index;
}
