/*
 * Encodes samples as a complete WAV image in memory, then writes that to a temporary file and
 * renames it over the target.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>

#include "sound_file.h"

namespace sfx {
namespace {

// Lowest byte first, as RIFF requires: 44100 in 4 bytes becomes hex 44 AC 00 00.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

std::string EncodeWav(const std::vector<double>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts all that follows this field: the 44-byte header less its first 8 bytes, plus the
    // data.
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);  // format chunk size
    Put(out, 1, 2);   // PCM
    Put(out, 1, 2);   // mono
    Put(out, kSampleRate, 4);
    Put(out, kSampleRate * 2, 4);  // bytes a second
    Put(out, 2, 2);                // bytes a frame
    Put(out, 16, 2);               // bits a sample
    out += "data";
    Put(out, dataBytes, 4);
    for (double s : samples) {
        // The scale is 32767 because 1.0 times 32768 would not fit in a signed 16-bit sample.
        long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        Put(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) & 0xffff, 2);
    }
    return out;
}

bool WriteWav(const std::filesystem::path& file, const std::vector<double>& samples) {
    auto temp = file;
    temp += ".part";
    {
        // The enclosing scope closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        auto bytes = EncodeWav(samples);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(temp, file, error);
    return !error;
}

}  // namespace sfx
