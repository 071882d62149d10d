// render_music <sound font> <music folder>: renders every piece of the folder ahead, through
// the program's own synthesis, into the folder's "rendered" folder, where the music engine
// plays it from. A rendering that is still that of its piece is kept.

#include "platform/music/FluidMusicPerformance.h"
#include "platform/music/MusicRendering.h"
#include "platform/sound/SoundMixer.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// The audio callback's size: the synthesizer renders in the same steps as it does in play.
constexpr int BlockFrames = 256;

// Renders one piece on a synthesizer of its own, as the first piece the program plays.
bool RenderPiece(const std::string& soundfont, const std::filesystem::path& folder,
                 const std::string& name) {
    std::unique_ptr<FluidMusicPerformance> performance =
        FluidMusicPerformance::Create(soundfont, SoundMixer::MixRate);
    if (performance == nullptr || !performance->SetSearchDirectory(folder.string())) {
        return false;
    }
    std::unique_ptr<MidiSegment> segment = performance->LoadSegment(name);
    if (segment == nullptr) {
        return false;
    }
    const std::string path = performance->RenderingPath(*segment);
    const uint64_t key = performance->RenderingKey(*segment);
    if (MusicRendering::Open(path, key, SoundMixer::MixRate) != nullptr) {
        return true;
    }
    if (!performance->SynthesizeSegment(*segment)) {
        return false;
    }
    const uint64_t frames = performance->SegmentFrames(*segment);
    std::vector<int16_t> stereo(2 * (frames + BlockFrames));
    for (uint64_t done = 0; done < frames; done += BlockFrames) {
        performance->Render(&stereo[2 * done], BlockFrames);
    }
    stereo.resize(2 * frames);
    // Written aside and moved into place, so that a rendering is never seen half written.
    const std::string written = path + ".new";
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (!MusicRendering::Write(written, key, SoundMixer::MixRate, stereo)) {
        return false;
    }
    std::filesystem::rename(written, path, error);
    return !error;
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
