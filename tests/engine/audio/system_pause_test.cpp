// The program paused by the system (the window minimised, the program sent to the background):
// the sound holds where it is and goes on when the program comes back.

#include <SDL2/SDL_mixer.h>

#include "engine/audio/audio_fixture.h"

namespace engine::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kNear = 0.02f;
constexpr float kExact = 1e-3f;

// What the window does when it is minimised or shown again; heard as the next frame begins.
void SystemPause(Engine& engine, bool paused) {
    Application::SetPaused(paused);
    engine.Step(kFrame);
}

TEST_F(AudioTest, ASystemPauseHoldsEverySoundAndTheResumeLetsItGoOnFromThere) {
    AudioSource* playing = NewSource();
    playing->Play();
    AudioSource* pausedAlone = NewSource(Beep(), true);
    pausedAlone->Play();
    engine->RunFor(0.2f, kFrame);
    pausedAlone->Pause();

    SystemPause(*engine, true);
    ASSERT_TRUE(Application::isPaused());
    EXPECT_TRUE(mixer().systemPaused());
    EXPECT_FALSE(playing->isPlaying());
    const float heldAt = playing->time();
    EXPECT_NEAR(heldAt, 0.2f, kNear);
    // A sound asked for meanwhile waits at its beginning.
    AudioSource* startedMeanwhile = NewSource();
    startedMeanwhile->Play();
    EXPECT_FALSE(startedMeanwhile->isPlaying());
    engine->RunFor(2.0f, kFrame);
    EXPECT_FALSE(playing->isPlaying()) << "held, not finished: the clip is 0.5 s";
    EXPECT_FLOAT_EQ(playing->time(), heldAt);
    EXPECT_FLOAT_EQ(startedMeanwhile->time(), 0);
    EXPECT_EQ(mixer().voiceCount(), 3);

    SystemPause(*engine, false);
    EXPECT_FALSE(mixer().systemPaused());
    EXPECT_TRUE(playing->isPlaying());
    EXPECT_TRUE(startedMeanwhile->isPlaying());
    EXPECT_FALSE(pausedAlone->isPlaying()) << "its own pause outlasts the system's";
    // The clocks start again as the frame of the resume begins.
    EXPECT_NEAR(playing->time(), heldAt, kExact);
    EXPECT_NEAR(startedMeanwhile->time(), 0, kExact);
    EXPECT_NEAR(pausedAlone->time(), 0.2f, kExact);
    // The rest of the clip plays out, and no more.
    engine->RunFor(0.5f - heldAt - kNear, kFrame);
    EXPECT_TRUE(playing->isPlaying());
    engine->RunFor(2 * kNear, kFrame);
    EXPECT_FALSE(playing->isPlaying());
    pausedAlone->UnPause();
    EXPECT_TRUE(pausedAlone->isPlaying());
}

TEST_F(AudioTest, APauseOrResumeOfItsOwnDuringTheSystemPauseTakesEffectAfterIt) {
    AudioSource* paused = NewSource(Beep(), true);
    AudioSource* resumed = NewSource(Beep(), true);
    paused->Play();
    resumed->Play();
    engine->RunFor(0.1f, kFrame);
    resumed->Pause();
    SystemPause(*engine, true);
    engine->RunFor(0.5f, kFrame);
    paused->Pause();
    resumed->UnPause();
    EXPECT_FALSE(resumed->isPlaying()) << "still held by the system";
    engine->RunFor(0.5f, kFrame);
    SystemPause(*engine, false);
    EXPECT_FALSE(paused->isPlaying());
    EXPECT_TRUE(resumed->isPlaying());
    // Neither clock ran while the program was paused.
    EXPECT_NEAR(paused->time(), 0.1f + kFrame, kExact) << "paused alone as the system paused";
    EXPECT_NEAR(resumed->time(), 0.1f, kExact) << "paused alone until the system paused";
}

TEST_F(AudioTest, RepeatedPauseRequestsAreOnePause) {
    AudioSource* source = NewSource();
    source->Play();
    Application::SetPaused(true);
    Application::SetPaused(true);
    engine->Step(kFrame);
    SystemPause(*engine, true);
    engine->RunFor(1.0f, kFrame);
    SystemPause(*engine, false);
    EXPECT_TRUE(source->isPlaying());
    SystemPause(*engine, false);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.1f);
}

// The real mixer over SDL's dummy device: the channels themselves pause.
class SdlSystemPauseTest : public AudioTest {
protected:
    SdlSystemPauseTest() { StartWithSound(); }
};

TEST_F(SdlSystemPauseTest, TheChannelsPauseAndResumeButOneThatWasPausedAloneStaysPaused) {
    ASSERT_FALSE(mixer().silent());
    AudioSource* a = NewSource(Beep(), true);
    AudioSource* b = NewSource(Beep(), true);
    AudioSource* alone = NewSource(Beep(), true);
    a->Play();
    b->Play();
    alone->Play();
    alone->Pause();
    ASSERT_EQ(Mix_Paused(-1), 1);

    SystemPause(*engine, true);
    EXPECT_EQ(Mix_Paused(-1), 3);
    EXPECT_FALSE(a->isPlaying());
    AudioSource* meanwhile = NewSource(Beep(), true);
    meanwhile->Play();
    EXPECT_EQ(Mix_Paused(-1), 4) << "a sound started meanwhile waits on its channel";

    SystemPause(*engine, false);
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_TRUE(meanwhile->isPlaying());
    EXPECT_FALSE(alone->isPlaying());
}

}  // namespace
}  // namespace engine::testing
