// Runs a fuzz target, without the fuzzing engine, over every file of the folders it is given:
// its seeds and the inputs that once made it fail. A failing input ends the run as it did then;
// a target's own check of what the inputs covered runs at the end.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// A target may check what its inputs covered once all have run (nonzero: the replay fails).
extern "C" int FuzzReplayCheck() __attribute__((weak));

int main(int argc, char** argv) {
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i], error)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
            std::fprintf(stderr, "%s\n", entry.path().c_str());
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++inputs;
        }
    }
    std::printf("%d inputs ran\n", inputs);
    if (FuzzReplayCheck != nullptr && FuzzReplayCheck() != 0) {
        return 1;
    }
    return inputs > 0 ? 0 : 1;
}
