#include "audio/MusicEngine.h"

#include "audio/GlobalMusicFlags.h"
#include "audio/MusicThread.h"
#include "audio/StreamPlayer.h"
#include "platform/music/FluidMusicPerformance.h"
#include "platform/sound/SdlAudioDevice.h"
#include "settings/Preferences.h"

#include <ctime>
#include <system_error>
#include <thread>

std::atomic<bool> SoundReady{false};
std::atomic<bool> MusicQuit{false};
std::atomic<bool> MusicWanted{false};
std::atomic<int32_t> MusicKind{TitleMusic};
AudioEvent MusicFlagsChanged;

std::unique_ptr<SdlAudioDevice> SoundDevice;
std::unique_ptr<SdlAudioDevice> MusicDevice;
std::unique_ptr<StreamPlayer> EffectPlayer;

const char* const MusicSoundfont = VS_SOUNDFONT;

namespace {

// Ends the music thread at exit even when the shut-down never ran: a process must not end with
// a thread still running unjoined.
struct MusicThreadOwner {
    std::thread thread;
    ~MusicThreadOwner() { Stop(); }
    void Stop() {
        MusicQuit = true;
        TellMusicThread();
        if (thread.joinable()) {
            thread.join();
        }
    }
};

MusicThreadOwner MusicThreadHandle;

// The music thread owns the synthesizer: it creates it, attaches it to the mix for as long as it
// runs, and takes it out again before it ends.
void MusicThreadProc(SoundMixer& mixer) {
    const auto seed = static_cast<uint32_t>(std::time(nullptr));
    std::unique_ptr<FluidMusicPerformance> performance =
        FluidMusicPerformance::Create(MusicSoundfont, SoundMixer::MixRate);
    // The renderings are made for the font's content, whose digest takes a few milliseconds of
    // reading: taken now, while the start-up still shows the logo, it costs the first piece
    // nothing. With the music off the font is not read until a piece is wanted.
    if (MusicMode != 0) {
        performance->SoundfontDigest();
    }
    mixer.AddSource(performance.get());
    GlobalMusicFlags flags;
    MusicThread(performance.get(), flags, seed, &mixer).Run();
    mixer.RemoveSource(performance.get());
}

void RequestMusic(int32_t kind, bool wanted) {
    if (!SoundReady) {
        return;
    }
    MusicKind = kind;
    MusicWanted = wanted;
    TellMusicThread();
}

} // namespace

void TellMusicThread() {
    MusicFlagsChanged.Set();
}

int MusicStartup() {
    if (SoundReady) {
        return 0;
    }
    SoundDevice = SdlAudioDevice::Open();
    if (SoundDevice == nullptr) {
        return -1;
    }
    // The music on an output of its own, whose long callbacks wake SDL's thread a few times a
    // second rather than at the effects' rate; the sound server mixes the two. Where the output
    // takes no second device the music shares the effects' one.
    if (SdlAudioDevice::OutputTakesTwoDevices()) {
        MusicDevice = SdlAudioDevice::Open(SdlAudioDevice::SilenceBeforeClose,
                                           SdlAudioDevice::MusicCallbackFrames);
    }
    SdlAudioDevice& musicOutput = MusicDevice != nullptr ? *MusicDevice : *SoundDevice;
    EffectPlayer = std::make_unique<StreamPlayer>(*SoundDevice);
    MusicQuit = false;
    MusicWanted = false;
    try {
        MusicThreadHandle.thread = std::thread(MusicThreadProc, std::ref(musicOutput.Mixer()));
    } catch (const std::system_error&) {
        // Without the thread there is no music, but the effects still play.
    }
    SoundReady = true;
    return 0;
}

int MusicShutdown() {
    SoundReady = false;
    EffectPlayer.reset();
    MusicThreadHandle.Stop();
    MusicDevice.reset();
    SoundDevice.reset();
    return 0;
}

void PlayTitleMusic() {
    RequestMusic(TitleMusic, MusicMode == 1);
}

void PlayGameMusic() {
    RequestMusic(GameMusic, MusicMode == 1);
}

void PlayEndMusic(bool won) {
    RequestMusic(won ? WonMusic : LostMusic, MusicMode == 1 || MusicMode == 2);
}
