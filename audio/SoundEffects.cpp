#include "audio/SoundEffects.h"

#include "audio/MusicEngine.h"

int PlaySoundEffect(std::string_view name) {
    if (!SoundReady || name.empty()) {
        return 0;
    }
    return 0;
}
