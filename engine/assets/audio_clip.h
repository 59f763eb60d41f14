#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// A sound file (".wav", ".ogg"); the mixer decodes it when it is first played.
struct AudioClip {
    std::string name;
    std::filesystem::path file;
    /// Seconds; 0 when the file's header does not tell.
    float length = 0;
};

/// Reads the length of a RIFF/WAVE file from its header; 0 when it is not one.
float WaveLength(const std::string& bytes);

}  // namespace engine
