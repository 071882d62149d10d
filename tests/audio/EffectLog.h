#pragma once
// Records which sound effects the program plays, in order, through the real effect call and
// player. The effect files are written into the test's folder, each at a sample rate of its own;
// the device knows a file by the rate of the buffer made for it. Its buffers stop as soon as they
// play, so the blocking effect call returns at once.

#include "settings/Preferences.h"
#include "audio/MusicEngine.h"
#include "audio/StreamPlayer.h"
#include "platform/sound/AudioEvent.h"
#include "tests/audio/TestFiles.h"
#include "tests/audio/WaveBytes.h"

#include <map>
#include <string>
#include <vector>

class InstantSoundBuffer : public SoundBuffer {
public:
    explicit InstantSoundBuffer(uint32_t size) : bytes_(size) {}

    uint32_t Size() const override { return static_cast<uint32_t>(bytes_.size()); }
    int SetNotificationPositions(std::span<const NotifyPosition> list) override {
        positions_.assign(list.begin(), list.end());
        return SoundOk;
    }
    int GetCurrentPosition(uint32_t& play) override {
        play = 0;
        return SoundOk;
    }
    int SetCurrentPosition(uint32_t) override { return SoundOk; }
    std::span<uint8_t> Lock(uint32_t offset, uint32_t count) override {
        return std::span<uint8_t>(bytes_).subspan(offset, count);
    }
    int Unlock() override { return SoundOk; }
    int Play(bool) override {
        for (const NotifyPosition& p : positions_) {
            if (p.offset == NotifyOnStop) {
                p.event->Set();
            }
        }
        return SoundOk;
    }
    int Stop() override { return SoundOk; }
    bool IsLost() override { return false; }
    int Restore() override { return SoundOk; }

private:
    std::vector<uint8_t> bytes_;
    std::vector<NotifyPosition> positions_;
};

class EffectLog : public AudioDevice {
public:
    // Writes "SFX/<name>" for every effect of the program into `folder` (the working folder of
    // the test) and makes this log the program's sound device until it is destroyed.
    explicit EffectLog(const TempFolder& folder) {
        const char* const names[] = {"button.wav",  "invalid.wav",    "undo.wav",    "deal.wav",
                                     "flip.wav",    "foundation.wav", "tableau.wav", "reserve.wav",
                                     "shuffle.wav", "pair.wav",       "nomatch1.wav"};
        uint32_t rate = 8000;
        for (const char* name : names) {
            namesByRate_[rate] = name;
            WriteTestFile(folder, std::string("SFX/") + name,
                          wavebytes::PcmWave(1, rate, 16, wavebytes::Bytes(64)));
            rate += 100;
        }
        EffectPlayer = std::make_unique<StreamPlayer>(*this);
        SoundReady = true;
        effectsWereOn_ = SoundEffectsOn;
        SoundEffectsOn = 1;
    }
    ~EffectLog() override {
        SoundReady = false;
        EffectPlayer.reset();
        SoundEffectsOn = effectsWereOn_;
    }
    EffectLog(const EffectLog&) = delete;
    EffectLog& operator=(const EffectLog&) = delete;

    std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format, uint32_t bytes) override {
        const auto name = namesByRate_.find(format.samplesPerSec);
        played_.push_back(name != namesByRate_.end() ? name->second : "?");
        return std::make_unique<InstantSoundBuffer>(bytes);
    }

    // The effects played since the last call, in order.
    std::vector<std::string> Take() { return std::exchange(played_, {}); }

private:
    std::map<uint32_t, std::string> namesByRate_;
    std::vector<std::string> played_;
    int32_t effectsWereOn_ = 0;
};
