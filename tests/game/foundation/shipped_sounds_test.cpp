// Every sound the game plays is synthesised at build time and found by its resource path.

#include <gtest/gtest.h>

#include "engine/api.h"
#include "engine/assets/audio_clip.h"

namespace {

// A row gives the resource path and the shortest length accepted for it, in seconds. The bound
// catches an empty or cut clip and leaves the exact length free.
struct Clip {
    const char* path;
    float minSeconds;
};

class ShippedSoundsTest : public ::testing::TestWithParam<Clip> {
protected:
    // The engine member already exists when SetUp runs, so the root is set during its lifetime;
    // the paths in the table are relative to that root.
    void SetUp() override { engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR); }
    engine::Engine engine;
};

TEST_P(ShippedSoundsTest, LoadsWithItsLength) {
    auto clip = engine::Resources::Load<engine::AudioClip>(GetParam().path);
    ASSERT_TRUE(clip) << GetParam().path;
    // The lower bound is inclusive and the upper one is not: a track of exactly 20 s passes, a
    // clip of 60 s fails.
    EXPECT_GE(clip->length, GetParam().minSeconds);
    EXPECT_LT(clip->length, 60.0f);
}

INSTANTIATE_TEST_SUITE_P(Sounds, ShippedSoundsTest,
                         ::testing::Values(Clip{"sound/shoot", 0.05f}, Clip{"sound/button", 0.02f},
                                           Clip{"sound/combo1", 0.1f}, Clip{"sound/combo6", 0.1f},
                                           Clip{"sound/boing2", 0.1f},
                                           Clip{"sound/ReachedGoal", 0.1f},
                                           // The two music tracks loop for 20 s or more.
                                           Clip{"sound/levels_background", 20.0f},
                                           Clip{"sound/music_background", 20.0f}),
                         [](const ::testing::TestParamInfo<Clip>& info) {
                             // A gtest name may not contain a slash. The prefix is six characters
                             // long, so sound/combo1 becomes combo1; a path from another folder
                             // would be cut in the wrong place.
                             std::string name = info.param.path + 6;  // after "sound/"
                             return name;
                         });

}  // namespace
