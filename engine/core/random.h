#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The random sequence of one engine. A new engine starts from `Random::kDefaultSeed`.
struct RandomState {
    RandomState();
    std::uint32_t seed;
    std::mt19937 generator;
};

/// Seedable random numbers from the current engine's generator (std::mt19937 with our own
/// mappings, so a seed gives the same numbers on every platform and standard library). Each
/// engine runs from kDefaultSeed until InitState or Randomize is called, so runs are reproducible
/// by default; seed after making the engine. With no engine (readers used on their own) the
/// program's generator serves, which no engine sees. Main thread only.
class Random {
public:
    static constexpr std::uint32_t kDefaultSeed = 5489u;

    /// Restarts the sequence from `seed`.
    static void InitState(std::uint32_t seed);
    /// Seeds from std::random_device (a different sequence every run); seed() tells which.
    static void Randomize();
    /// The seed the current sequence started from.
    static std::uint32_t seed();

    /// A whole number in [minInclusive, maxExclusive), every value equally likely;
    /// minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    /// A float in [min, max], both ends included; min when max <= min (or either is NaN).
    static float Range(float min, float max);
    /// A float in [0, 1], both ends included (2^24 evenly spaced values).
    static float value();
};

}  // namespace engine
