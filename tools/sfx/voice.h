#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound_file.h"

namespace sfx {

/// A small seeded generator, so the same file always gives the same noise.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {
        if (state_ == 0) state_ = 1;
    }
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double Uniform() { return Next() / 4294967296.0; }  // [0, 1)
    double Signed() { return Uniform() * 2.0 - 1.0; }   // [-1, 1)

private:
    std::uint32_t state_;
};

/// Adds `voice` into `out` from sample `at`, sounding `duration` seconds (release included) plus
/// its echoes, `pitch` semitones up and `gain` times as loud. Grows `out` as needed.
void AddVoice(const Voice& voice, double duration, double pitch, double gain, std::uint32_t seed,
              std::vector<double>& out, std::size_t at);

}  // namespace sfx
