/*
 * Draws numbers from the current engine's generator, or from a program-wide one while no engine
 * exists. The draws all go through Next and share one sequence, so a seed repeats its results only
 * if the calls come in the same order.
 */
#include "engine/core/random.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {
namespace {

RandomState& TheState() {
    static RandomState program;  // used while no engine exists
    return Engine::exists() ? Engine::current().random() : program;
}

std::uint32_t Next() {
    return static_cast<std::uint32_t>(TheState().generator());
}

}  // namespace

RandomState::RandomState() : seed(Random::kDefaultSeed), generator(Random::kDefaultSeed) {}

void Random::InitState(std::uint32_t seed) {
    RandomState& state = TheState();
    state.seed = seed;
    state.generator.seed(seed);
}

void Random::Randomize() {
    std::random_device device;
    // Going through InitState records the value, so seed() can report it and the run can be
    // repeated.
    InitState(static_cast<std::uint32_t>(device()));
}

std::uint32_t Random::seed() {
    return TheState().seed;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // span is 1 .. 2^32 - 1. Draws below `reject` would make the low values more likely.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    // For a span of 6 this is 4: draws 0 to 3 are thrown away, and the 2^32 - 4 left divide evenly
    // by 6.
    const std::uint32_t reject = (0u - span) % span;  // (2^32 - span) mod span
    std::uint32_t draw = Next();
    while (draw < reject) draw = Next();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + draw % span);
}

float Random::value() {
    constexpr float kSteps = 16777215.0f;  // 2^24 - 1: the top 24 bits map onto [0, 1] exactly
    return static_cast<float>(Next() >> 8) / kSteps;
}

float Random::Range(float min, float max) {
    // Negated so that a NaN bound also returns min, without using up a draw.
    if (!(max > min)) return min;
    const double t = static_cast<double>(value());
    const double result = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
    // Rounding back to float could step past a bound. Both ends can be returned, max included,
    // since value() reaches 1.
    return std::clamp(static_cast<float>(result), min, max);
}

}  // namespace engine
