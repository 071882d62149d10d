// render_music <sound font> <music folder> [<depfile> <target>]: renders every piece of the
// folder ahead, through the program's own synthesis, into the folder's "rendered" folder, where
// the music engine plays it from. A rendering that is still that of its piece and sound font is
// kept. The depfile names the pieces read, so that the build renders again when one changes.

#include "platform/music/FluidMusicPerformance.h"
#include "platform/sound/SdlAudioDevice.h"
#include "platform/sound/SoundMixer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Each piece on a synthesizer of its own, so that it sounds as the first piece the program plays.
bool RenderPiece(const std::string& soundfont, const std::filesystem::path& folder,
                 const std::string& name) {
    std::unique_ptr<FluidMusicPerformance> performance =
        FluidMusicPerformance::Create(soundfont, SoundMixer::MixRate);
    if (!performance->SetSearchDirectory(folder.string())) {
        return false;
    }
    std::unique_ptr<MidiSegment> segment = performance->LoadSegment(name);
    return segment != nullptr &&
           performance->WriteRendering(*segment, SdlAudioDevice::CallbackFrames);
}

// A make rule: the target, then what it was made from, spaces in a path escaped.
std::string DepfilePath(const std::filesystem::path& path) {
    std::string escaped;
    for (char c : std::filesystem::absolute(path).string()) {
        if (c == ' ' || c == '\\' || c == '#') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

bool WriteDepfile(const std::string& depfile, const std::string& target,
                  const std::vector<std::filesystem::path>& pieces) {
    std::ofstream out(depfile, std::ios::trunc);
    out << DepfilePath(target) << ':';
    for (const std::filesystem::path& piece : pieces) {
        out << " \\\n  " << DepfilePath(piece);
    }
    out << '\n';
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr,
                     "usage: render_music <sound font> <music folder> [<depfile> <target>]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    std::error_code error;
    std::vector<std::filesystem::path> pieces;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".MID") {
            pieces.push_back(entry.path());
        }
    }
    if (error) {
        std::fprintf(stderr, "render_music: %s cannot be read\n", argv[2]);
        return 1;
    }
    int failed = 0;
    for (const std::filesystem::path& piece : pieces) {
        const std::string name = piece.filename().string();
        if (!RenderPiece(argv[1], folder, name)) {
            std::fprintf(stderr, "render_music: %s could not be rendered\n", name.c_str());
            ++failed;
        }
    }
    if (argc == 5 && !WriteDepfile(argv[3], argv[4], pieces)) {
        std::fprintf(stderr, "render_music: %s cannot be written\n", argv[3]);
        return 1;
    }
    return failed == 0 ? 0 : 1;
}
