// render_music <sound font> <music folder>: renders every piece of the folder ahead, through
// the program's own synthesis, into the folder's "rendered" folder, where the music engine
// plays it from. A rendering that is still that of its piece is kept.

#include "platform/music/FluidMusicPerformance.h"
#include "platform/sound/SdlAudioDevice.h"
#include "platform/sound/SoundMixer.h"

#include <cstdio>
#include <filesystem>

namespace {

// Each piece on a synthesizer of its own, so that it sounds as the first piece the program plays.
bool RenderPiece(const std::string& soundfont, const std::filesystem::path& folder,
                 const std::string& name) {
    std::unique_ptr<FluidMusicPerformance> performance =
        FluidMusicPerformance::Create(soundfont, SoundMixer::MixRate);
    if (performance == nullptr || !performance->SetSearchDirectory(folder.string())) {
        return false;
    }
    std::unique_ptr<MidiSegment> segment = performance->LoadSegment(name);
    return segment != nullptr &&
           performance->WriteRendering(*segment, SdlAudioDevice::CallbackFrames);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: render_music <sound font> <music folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    std::error_code error;
    int failed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".MID") {
            const std::string name = entry.path().filename().string();
            if (!RenderPiece(argv[1], folder, name)) {
                std::fprintf(stderr, "render_music: %s could not be rendered\n", name.c_str());
                ++failed;
            }
        }
    }
    if (error) {
        std::fprintf(stderr, "render_music: %s cannot be read\n", argv[2]);
        return 1;
    }
    return failed == 0 ? 0 : 1;
}
