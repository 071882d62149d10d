// Feeds arbitrary bytes to the MIDI file check.

#include "platform/music/MidiFile.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<MidiFile> parsed = MidiFile::Parse({data, size});
    if (parsed && !(parsed->Seconds() >= 0 && std::isfinite(parsed->Seconds()))) {
        std::abort(); // an accepted file always has a playing time
    }
    return 0;
}
