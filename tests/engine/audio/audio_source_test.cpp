/*
 * Checks AudioSource on the silent mixer, where a sound moves on with game time as the engine
 * steps, so no device or real waiting is involved. Most tests start the half-second beep, run some
 * frames and then read isPlaying(), time() or the mixer's voice count. Sources made by NewSource
 * get their clip after waking and so stay quiet until told to play, while those built from a
 * template have it from the start. The fixture gives each test a new engine and log capture.
 */
#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/audio_fixture.h"
#include "engine/audio/audio_source.h"

namespace engine::testing {
namespace {

TEST_F(AudioTest, ClipLengthComesFromTheWaveHeader) {
    auto clip = Beep();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "beep");
    EXPECT_FLOAT_EQ(clip->length, 0.5f);
}

TEST_F(AudioTest, HeadlessEngineUsesTheSilentMixer) {
    EXPECT_TRUE(mixer().silent());
    // This engine is not headless, so mute alone must lead to the silent mixer, and without a log
    // line.
    StartWithSound("dummy", true);
    EXPECT_TRUE(mixer().silent());
    EXPECT_TRUE(AudioLines().empty());
}

TEST_F(AudioTest, PlaysForTheClipsLengthInGameTime) {
    AudioSource* source = NewSource();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    engine->RunFor(0.45f, kFrame);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.45f, 0.01f);
    // Brings the total to about 0.55 s, just past the beep's 0.5 s.
    engine->RunFor(0.1f, kFrame);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer().voiceCount(), 0);  // the audio system forgot the finished voice
}

TEST_F(AudioTest, SlowedGameTimeMakesTheClipLast) {
    AudioSource* source = NewSource();
    source->Play();
    Time::setTimeScale(0.5f);
    engine->Run(48, kFrame);  // 0.8 s of real time, 0.4 s of game time
    EXPECT_TRUE(source->isPlaying());
    // Now 60 frames at half speed: 1 s of real time but 0.5 s of game time, the whole clip.
    engine->Run(12, kFrame);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, LoopingKeepsPlayingUntilStopped) {
    AudioSource* source = NewSource(Beep(), true);
    source->Play();
    engine->RunFor(3.2f, kFrame);
    EXPECT_TRUE(source->isPlaying());
    // 3.2 s is six whole passes of 0.5 s and 0.2 s of the seventh. The tolerance is a little over
    // one frame.
    EXPECT_NEAR(source->time(), 0.2f, 0.02f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // A step after Stop shows that looping does not start the sound again.
    engine->Step(kFrame);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayAgainRestartsFromTheBeginning) {
    AudioSource* source = NewSource();
    source->Play();
    engine->RunFor(0.3f, kFrame);
    // Had this call let the sound run on, it would be over at 0.6 s; restarted, it stands at 0.3
    // s. The single voice shows that the old one was replaced, not played over.
    source->Play();
    engine->RunFor(0.3f, kFrame);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3f, 0.01f);
    EXPECT_EQ(mixer().voiceCount(), 1);
}

TEST_F(AudioTest, PauseHoldsTheClipWhereItWas) {
    AudioSource* source = NewSource();
    source->Play();
    engine->RunFor(0.2f, kFrame);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Twice the clip's length passes while paused, yet the position must stay at 0.2 s. The later
    // runs then add up to 0.45 s, still playing, and 0.55 s, over.
    engine->RunFor(1.0f, kFrame);
    EXPECT_NEAR(source->time(), 0.2f, 0.01f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    engine->RunFor(0.25f, kFrame);
    EXPECT_TRUE(source->isPlaying());
    engine->RunFor(0.1f, kFrame);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayOneShotPlaysOverTheClipAndStopEndsBoth) {
    AudioSource* source = NewSource(Beep(), true);
    source->Play();
    source->PlayOneShot(Beep(), 0.5f);
    source->PlayOneShot(Beep());
    // One voice for the looping clip and one for each one-shot; one-shots neither replace the clip
    // nor each other.
    EXPECT_EQ(mixer().voiceCount(), 3);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer().voiceCount(), 0);
}

TEST_F(AudioTest, APlayOneShotAloneIsPlayingForItsLength) {
    // With no clip of its own, isPlaying() can only be true because of the one-shot.
    AudioSource* source = NewSource(nullptr);
    source->PlayOneShot(Beep());
    EXPECT_TRUE(source->isPlaying());
    engine->RunFor(0.45f, kFrame);
    EXPECT_TRUE(source->isPlaying());
    engine->RunFor(0.1f, kFrame);
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(nullptr);  // no clip: nothing
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ASourceDestroyedWhilePlayingStopsItsSounds) {
    AudioSource* source = NewSource(Beep(), true);
    source->Play();
    source->PlayOneShot(Beep());
    // Taken before Destroy, because the source pointer must not be used once the object is gone,
    // while the Ref can still be asked and then reads false.
    Ref<GameObject> object(source->gameObject());
    Destroy(object);
    // Checked before any frame runs: the sounds end at Destroy itself, not when the object is
    // cleaned up.
    EXPECT_EQ(mixer().voiceCount(), 0);
    engine->Run(3, kFrame);
    EXPECT_FALSE(object);
}

TEST_F(AudioTest, DisablingStopsAndPlayOnAwakePlaysWhenEnabledAgain) {
    AudioSource* source = NewSource(Beep(), true);
    source->Play();
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // a disabled source plays nothing
    EXPECT_FALSE(source->isPlaying());
    // Nothing calls Play after this: play-on-awake, still on by default, starts the clip on
    // enabling. With it turned off below, switching the whole object off and on stays quiet.
    source->setEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    source->setPlayOnAwake(false);
    source->gameObject().SetActive(false);
    source->gameObject().SetActive(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, VolumeIsClampedToZeroToOne) {
    struct Case {
        float set, expected;
    };
    // NaN compares false with both bounds, so a plain clamp would let it through; it must become
    // 0.
    const Case cases[] = {{0.3f, 0.3f},  {-1, 0},
                          {2, 1},        {1, 1},
                          {0, 0},        {std::numeric_limits<float>::quiet_NaN(), 0},
                          {INFINITY, 1}, {-INFINITY, 0}};
    AudioSource* source = NewSource();
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.set));
        source->setVolume(c.set);
        EXPECT_EQ(source->volume(), c.expected);
    }
}

// The clip is there when the source wakes, so it plays without a call to Play. The volume of 7
// shows that values from content are clamped like those given to setVolume.
TEST_F(AudioTest, SourceFromContentWithPlayOnAwake) {
    Ref<GameObject> object = Instantiate(Template{"test/music", nlohmann::json::parse(R"({
        "name": "Music",
        "components": [{"type": "AudioSource", "clip": "sound/beep", "loop": true,
                        "volume": 7, "music": true}]
    })")});
    ASSERT_TRUE(object);
    auto* source = object->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->music());
    EXPECT_EQ(source->volume(), 1);
    EXPECT_TRUE(source->isPlaying());
    engine->RunFor(2, kFrame);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, OneMusicAtATime) {
    AudioSource* first = NewSource(Beep(), true);
    AudioSource* second = NewSource(Beep(), true);
    AudioSource* effect = NewSource(Beep(), true);
    first->setMusic(true);
    second->setMusic(true);
    first->Play();
    // Started before the second music, so it would fall silent too if starting music stopped every
    // source.
    effect->Play();
    second->Play();
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_TRUE(effect->isPlaying());
}

TEST_F(AudioTest, AMissingClipIsLoggedOnceAndSilent) {
    Ref<GameObject> object = Instantiate(Template{"test/speaker", nlohmann::json::parse(R"({
        "name": "Speaker",
        "components": [{"type": "AudioSource", "clip": "sound/missing"}]
    })")});
    ASSERT_TRUE(object);
    auto* source = object->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->clip());
    source->Play();
    engine->Run(3, kFrame);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(logs.Count("sound/missing"), 1);
    // The whole log is counted: neither Play nor the frames after it may add a line to the one
    // from loading.
    EXPECT_EQ(logs.lines().size(), 1u);
}

}  // namespace
}  // namespace engine::testing
