// Feeds arbitrary bytes to the WAV reader and streams whatever it accepts through a player.

#include "audio/StreamPlayer.h"
#include "audio/WaveReader.h"
#include "platform/sound/SoundMixer.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string InputPath() {
    return "/tmp/vs-wave-fuzz-" + std::to_string(getpid()) + ".wav";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = InputPath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    SoundMixer mixer;
    StreamPlayer player(mixer);
    if (player.Open(path) == 0 && player.Play() == 0) {
        std::vector<int16_t> out(2 * 512);
        for (int i = 0; i < 64; ++i) {
            mixer.Mix(out.data(), 512);
            player.HandleNotification();
        }
    }
    return 0;
}
