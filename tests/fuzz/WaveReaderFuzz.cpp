// Feeds arbitrary bytes to the WAV reader and streams whatever it accepts through a player.

#include "audio/StreamPlayer.h"
#include "audio/WaveReader.h"
#include "platform/sound/SoundMixer.h"
#include "tests/fuzz/FuzzSupport.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = WriteFuzzInput(data, size, "wav");
    if (path.empty()) {
        return 0;
    }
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
