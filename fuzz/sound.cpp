// Sound parameter files (*.sfx.json): the sfx tool's reader. A bad file must end in a
// SoundFileError naming the fault; any other exception or a crash is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sound_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        sfx::SoundFile file = sfx::ParseSoundFile(text);
        // What the renderer relies on once a file is read.
        const bool sound = file.music ? file.music->LoopSeconds() > 0 && !file.music->tracks.empty()
                                      : !file.layers.empty();
        if (!sound) {
            std::fprintf(stderr, "fuzz_sound: a file that reads has nothing to render\n");
            std::abort();
        }
    } catch (const sfx::SoundFileError&) {
    }
    return 0;
}
