/*
 * Checks that a seed fully determines what Random returns, and that its int, float and unit draws
 * keep their bounds and spread evenly. Draws are static calls that advance one shared sequence, so
 * the order of calls within a test matters as much as the seed. Tests whose result depends on the
 * numbers first call InitState or read the seed back, which makes even the statistical checks give
 * the same verdict on each run.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "engine/engine.h"

namespace engine {
namespace {

class RandomTest : public testing::Test {
protected:
    Engine engine;
};

// Interleaves the three kinds of draw, so two equal runs also show that each kind advances the
// sequence alike. A count of 200 gives 600 values; int and float both widen to double without
// loss, so comparing with == is exact.
std::vector<double> Draws(int count) {
    std::vector<double> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(Random::Range(-100, 100));
        draws.push_back(Random::Range(-2.5f, 7.5f));
        draws.push_back(Random::value());
    }
    return draws;
}

TEST_F(RandomTest, SameSeedGivesTheSameSequence) {
    Random::InitState(42);
    std::vector<double> first = Draws(200);
    Random::InitState(42);
    EXPECT_EQ(Draws(200), first);
    Random::InitState(43);
    EXPECT_NE(Draws(200), first);
}

// The mappings are ours (not std::uniform_*_distribution), so these numbers are the same with
// every compiler and standard library: a --seed run replays everywhere.
TEST_F(RandomTest, SeedGivesTheSameNumbersOnEveryPlatform) {
    Random::InitState(2024);
    std::vector<int> ints;
    // The ten draws below come from one sequence: adding, removing or reordering one changes the
    // numbers after it.
    for (int i = 0; i < 8; ++i) ints.push_back(Random::Range(0, 10));
    EXPECT_EQ(ints, (std::vector<int>{2, 0, 4, 0, 3, 0, 0, 1}));
    EXPECT_EQ(Random::Range(-1.0f, 1.0f), -0x1.2e0f84p-1f);  // -0.589962125
    EXPECT_EQ(Random::value(), 0x1.f97f9ap-1f);              // 0.987301648
}

TEST_F(RandomTest, DefaultSeedIsFixed) {
    // The comma operator finishes the seeding before Draws runs.
    std::vector<double> fromStart = (Random::InitState(Random::kDefaultSeed), Draws(50));
    // Asked after 150 draws: seed() reports the number the sequence began with, not its current
    // state.
    EXPECT_EQ(Random::seed(), Random::kDefaultSeed);
    Random::InitState(Random::kDefaultSeed);
    EXPECT_EQ(Draws(50), fromStart);
}

TEST_F(RandomTest, RandomizedSequenceReplaysFromItsSeed) {
    Random::Randomize();
    std::uint32_t seed = Random::seed();
    std::vector<double> first = Draws(50);
    Random::InitState(seed);
    EXPECT_EQ(Draws(50), first);
}

struct IntRange {
    int min;
    int max;  // exclusive
};

TEST_F(RandomTest, IntRangeStaysInItsHalfOpenRangeAndReachesBothEnds) {
    // The rows at INT_MIN and INT_MAX matter most: the width of {INT_MIN, INT_MAX} is 2^32 - 1,
    // which does not fit an int.
    const IntRange ranges[] = {{0, 1},
                               {0, 2},
                               {1, 6},
                               {-5, 5},
                               {-3, -1},
                               {0, 10},
                               {7, 20},
                               {0, 1000},
                               {INT_MAX - 2, INT_MAX},
                               {INT_MIN, INT_MIN + 3},
                               {INT_MIN, INT_MAX},
                               {-1000000, 1000000}};
    Random::InitState(7);
    for (const IntRange& range : ranges) {
        SCOPED_TRACE(testing::Message() << "[" << range.min << ", " << range.max << ")");
        bool sawMin = false;
        bool sawLast = false;
        for (int i = 0; i < 20000; ++i) {
            int draw = Random::Range(range.min, range.max);
            ASSERT_GE(draw, range.min);
            ASSERT_LT(draw, range.max);
            sawMin |= draw == range.min;
            sawLast |= draw == range.max - 1;
        }
        // With 1000 values, 20000 draws hit each about 20 times, so both ends must show up; the
        // wider ranges would often miss them. The widening keeps the subtraction from overflowing.
        if (static_cast<long long>(range.max) - range.min <= 1000) {
            EXPECT_TRUE(sawMin);
            EXPECT_TRUE(sawLast);
        }
    }
}

TEST_F(RandomTest, IntRangeIsUniform) {
    Random::InitState(11);
    int counts[6] = {};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++counts[Random::Range(0, 6)];
    // 10000 expected per face, give or take 500, over five standard deviations.
    for (int count : counts) EXPECT_NEAR(count, draws / 6, draws / 6 / 20);  // within 5 %
}

TEST_F(RandomTest, FullIntRangeCoversBothSigns) {
    Random::InitState(3);
    int negative = 0;
    for (int i = 0; i < 10000; ++i) negative += Random::Range(INT_MIN, INT_MAX) < 0;
    EXPECT_NEAR(negative, 5000, 300);
}

struct FloatRange {
    float min;
    float max;  // inclusive
};

TEST_F(RandomTest, FloatRangeStaysInItsClosedRange) {
    // Two rows are extreme: the width of {-3.4e38f, 3.4e38f} is infinite in float arithmetic, and
    // the last row holds just two neighbouring floats, so both must come up about equally often to
    // keep the mean central.
    const FloatRange ranges[] = {
        {0.0f, 1.0f},   {-1.0f, 1.0f},       {0.9f, 3.08f},
        {-3.5f, -2.7f}, {10.0f, 10.5f},      {-1e6f, 1e6f},
        {1e-7f, 2e-7f}, {-3.4e38f, 3.4e38f}, {1.0f, std::nextafter(1.0f, 2.0f)}};
    Random::InitState(5);
    for (const FloatRange& range : ranges) {
        SCOPED_TRACE(testing::Message() << "[" << range.min << ", " << range.max << "]");
        double sum = 0;
        for (int i = 0; i < 20000; ++i) {
            float draw = Random::Range(range.min, range.max);
            ASSERT_GE(draw, range.min);
            ASSERT_LE(draw, range.max);
            sum += draw;
        }
        double middle = (static_cast<double>(range.min) + range.max) / 2;
        EXPECT_NEAR(sum / 20000, middle, (static_cast<double>(range.max) - range.min) * 0.02);
    }
}

TEST_F(RandomTest, ValueIsInTheClosedUnitRange) {
    Random::InitState(9);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        float draw = Random::value();
        ASSERT_GE(draw, 0.0f);
        ASSERT_LE(draw, 1.0f);
        sum += draw;
    }
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
}

// No seed is needed, as an empty, reversed or NaN-bounded range returns its first argument
// whatever the sequence holds. Comparisons with NaN are false, so a plain max <= min test would
// not catch the last case.
TEST_F(RandomTest, DegenerateRangesGiveTheirMinimum) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(Random::Range(3.0f, 1.0f), 3.0f);
    EXPECT_EQ(Random::Range(1.0f, std::nanf("")), 1.0f);
}

}  // namespace
}  // namespace engine
