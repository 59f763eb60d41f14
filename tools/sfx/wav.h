#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sfx {

/// A RIFF/WAVE file: 16-bit PCM, mono, 44100 Hz; samples beyond -1..1 are clipped.
std::string EncodeWav(const std::vector<double>& samples);

/// Writes beside `file` first and renames, so a stopped build never leaves half a file.
/// Returns false when it cannot.
bool WriteWav(const std::filesystem::path& file, const std::vector<double>& samples);

}  // namespace sfx
