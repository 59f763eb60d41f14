/*
 * Checks the SDL mixer by driving AudioSource and then asking SDL_mixer itself which channels
 * play, how loud they are and whether they are paused. The device runs on its own clock rather
 * than on game time, so sounds that must last are looped and no playing time is measured. The last
 * test uses the plain audio fixture instead, because it needs a driver that cannot be opened.
 */
#include <SDL2/SDL_mixer.h>

#include <string>
#include <vector>

#include "engine/audio/audio_fixture.h"
#include "engine/audio/detail/sdl_mixer.h"

namespace engine::testing {
namespace {

// The real mixer over SDL's dummy device, which plays into nothing at the speed of a real one.
class SdlMixerTest : public AudioTest {
protected:
    // The base constructor has already made a headless engine; this replaces it with one that
    // opens the dummy device.
    SdlMixerTest() { StartWithSound(); }

    /// The volumes of the mixer channels that are playing.
    static std::vector<int> PlayingVolumes() {
        std::vector<int> out;
        // Passing -1 as the count or the volume only asks SDL_mixer for the present value and
        // changes nothing.
        for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
            if (Mix_Playing(ch)) out.push_back(Mix_Volume(ch, -1));
        return out;
    }
};

TEST_F(SdlMixerTest, PlaysOnAChannelUntilStopped) {
    ASSERT_FALSE(mixer().silent());
    AudioSource* source = NewSource(Beep(), true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(PlayingVolumes(), std::vector<int>{128});
    engine->Run(5, kFrame);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(PlayingVolumes().empty());
}

TEST_F(SdlMixerTest, VolumeChangesReachThePlayingChannel) {
    AudioSource* source = NewSource(Beep(), true);
    // SDL_mixer's full volume is 128, so 0.5 becomes 64 and 0.25 becomes 32.
    source->setVolume(0.5f);
    source->Play();
    EXPECT_EQ(PlayingVolumes(), std::vector<int>{64});
    source->setVolume(0.25f);
    EXPECT_EQ(PlayingVolumes(), std::vector<int>{32});
    // Mute brings the channel to volume 0 but does not stop it, so the sound is still there on
    // unmuting. The 9 is clamped to 1, hence 128.
    source->setMute(true);
    EXPECT_EQ(PlayingVolumes(), std::vector<int>{0});
    EXPECT_TRUE(source->isPlaying());
    source->setMute(false);
    source->setVolume(9);
    EXPECT_EQ(PlayingVolumes(), std::vector<int>{128});
}

TEST_F(SdlMixerTest, MoreChannelsWhenAllAreBusy) {
    // The cast relies on the fixture's device having opened; otherwise the mixer would be the
    // silent one.
    auto& sdl = static_cast<SdlMixer&>(mixer());
    int first = sdl.channelCount();
    std::vector<AudioSource*> sources;
    for (int i = 0; i < first + 5; ++i) {
        sources.push_back(NewSource(Beep(), true));
        sources.back()->Play();
    }
    EXPECT_GT(sdl.channelCount(), first);
    for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
    // Five sounds more than there were channels: growing must not cut off those already playing.
    EXPECT_EQ(static_cast<int>(PlayingVolumes().size()), first + 5);
}

TEST_F(SdlMixerTest, PauseHoldsTheChannel) {
    AudioSource* source = NewSource(Beep(), true);
    source->Play();
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // With -1, Mix_Paused gives the number of paused channels.
    EXPECT_EQ(Mix_Paused(-1), 1);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST_F(SdlMixerTest, ADestroyedSourceFreesItsChannel) {
    AudioSource* source = NewSource(Beep(), true);
    source->Play();
    source->PlayOneShot(Beep());
    EXPECT_EQ(PlayingVolumes().size(), 2u);
    Destroy(source->gameObject());
    // Both the clip's and the one-shot's channel are free before the next frame runs.
    EXPECT_TRUE(PlayingVolumes().empty());
    engine->Run(2, kFrame);
}

TEST_F(SdlMixerTest, AnUnreadableFileIsLoggedOnceAndSilent) {
    auto broken = Resources::Load<AudioClip>("sound/broken");
    // The clip itself loads; the failure shows only when the mixer is asked to play it. Three
    // attempts must still give one line.
    ASSERT_TRUE(broken);
    AudioSource* source = NewSource(broken);
    source->Play();
    source->Play();
    source->PlayOneShot(broken);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(AudioLines().size(), 1u);
    EXPECT_NE(AudioLines()[0].find("audio: cannot play"), std::string::npos);
    EXPECT_NE(AudioLines()[0].find("broken.wav"), std::string::npos);
}

TEST_F(AudioTest, NoDeviceRunsSilentWithOneLogLine) {
    StartWithSound("none-such");
    EXPECT_TRUE(mixer().silent());
    ASSERT_EQ(AudioLines().size(), 1u);
    EXPECT_EQ(AudioLines()[0].rfind("audio: no device (", 0), 0u);
    EXPECT_NE(AudioLines()[0].find("); running silent"), std::string::npos);

    AudioSource* source = NewSource();
    source->Play();
    // Without a device the beep follows game time again: playing at 0.3 s, over at 0.6 s.
    engine->RunFor(0.3f, kFrame);
    EXPECT_TRUE(source->isPlaying());
    engine->RunFor(0.3f, kFrame);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioLines().size(), 1u);
}

}  // namespace
}  // namespace engine::testing
