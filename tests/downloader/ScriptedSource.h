// A remote source that plays a script: what the log-in and the look-up answer, then one read
// result per step. It is always ready: every step has its result at once.
#pragma once

#include "downloader/RemoteSource.h"
#include "downloader/WakeSignal.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>

struct ScriptedSource : ferrow::RemoteSource {
    using Kind = ReadResult::Kind;

    struct Step {
        Kind kind;
        std::string bytes;          // for Data
        int errorCode = 0;          // for Failed
        std::string serverReason{}; // for Failed
    };

    ScriptedSource() { ready.Raise(); }

    int Connect() override { return connectCode; }
    FindResult Find() override { return find; }
    bool Open() override { return opens; }
    ReadResult Read(std::span<std::byte> buffer) override {
        if (steps.empty()) {
            return {Kind::End, 0, 0};
        }
        Step& step = steps.front();
        if (step.kind != Kind::Data) {
            const ReadResult result{step.kind, 0, step.errorCode, step.serverReason};
            steps.pop_front();
            return result;
        }
        const size_t count = std::min(buffer.size(), step.bytes.size());
        std::memcpy(buffer.data(), step.bytes.data(), count);
        step.bytes.erase(0, count);
        if (step.bytes.empty()) {
            steps.pop_front();
        }
        return {Kind::Data, count, 0};
    }
    void Close() override { ++closes; }
    int ReadyDescriptor() const override { return ready.Descriptor(); }

    int connectCode = 0;
    FindResult find{FindResult::Kind::Found, 0, 0};
    bool opens = true;
    std::deque<Step> steps;
    int closes = 0;
    ferrow::WakeSignal ready;
};
