/*
 * Runs the sound player against real, tiny WAV files and a headless engine, and judges it by what
 * its four audio channels are playing. The fixture writes the clips, points the resource root at
 * them and prepares DataManager, whose music and sound switches SoundController obeys. A test
 * makes a player, steps one frame so that its channels exist, calls it, and then compares clip
 * names, volumes and play positions. Time passes only through engine.Step and engine.RunFor, so
 * the clip lengths chosen in the fixture decide which sounds are over at each check.
 */
#include "game/foundation/sound_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/flow/data_manager.h"
#include "game/flow/ui_sound_request.h"
#include "game/foundation/sound_controller.h"
#include "tests/game/game_fixture.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::AudioSource;
using engine::LogLevel;

// The channels in the order the player adds them.
enum Channel { kMusic, kUI, kPlayer, kOther };

/// An 8-bit mono 8 kHz WAV file of that length: the mixer times clips by their header.
void WriteWave(const fs::path& file, float seconds) {
    // One byte per sample, so this is also the size of the data chunk: 0.2 s gives 1600 bytes and
    // 0.5 s gives 4000. The lengths used here give even counts, so the chunk needs no padding
    // byte.
    auto samples = static_cast<uint32_t>(seconds * 8000);
    std::ofstream out(file, std::ios::binary);
    // RIFF numbers are little endian. Shifting the bytes out one by one gives the same file
    // whatever the byte order of the machine.
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&out](uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    out << "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data header make 36, plus the samples.
    u32(36 + samples);
    out << "WAVEfmt ";
    u32(16);
    u16(1);     // PCM
    u16(1);     // mono
    u32(8000);  // samples per second
    u32(8000);  // bytes per second
    u16(1);     // block size
    u16(8);     // bits per sample
    out << "data";
    u32(samples);
    // 8-bit WAV samples are unsigned around 128, so 0x70 and 0x90 lie 16 below and 16 above
    // silence. Eight of each make a square wave of 16 samples, which is 500 Hz at this rate.
    for (uint32_t i = 0; i < samples; ++i) out.put(static_cast<char>(i % 16 < 8 ? 0x70 : 0x90));
}

/// A sound player on its own object, reading clips from a folder of tiny WAV files written
/// for this test.
class SoundTest : public testing::GameFixture {
protected:
    // The base constructor has already set the resource root to the game test content; this one
    // replaces it with the temporary folder, and the base destructor sets the root again
    // afterwards. Effects last at most 0.2 s and music 0.5 s, and the waits in the tests are built
    // on those two lengths.
    SoundTest() {
        fs::create_directories(folder / "sound");
        const std::pair<const char*, float> clips[] = {
            {"levels_background", 0.5f},
            {"music_background", 0.5f},
            {"button", 0.2f},
            {"coins", 0.2f},
            {"shoot", 0.2f},
            {"bubble", 0.2f},
            {"scoring", 0.2f},
            {"powerup1", 0.05f},
            {"powerup2", 0.05f},
            {"powerup3", 0.05f},
            {"char1", 0.05f},
            {"char2", 0.05f},
            {"char3", 0.05f},
            {"char4", 0.05f},
        };
        for (const auto& [name, seconds] : clips)
            WriteWave(folder / "sound" / (std::string(name) + ".wav"), seconds);
        engine::Resources::SetRoot(folder.path());
        DataManager::Instance()->Init();
        // A fixed seed makes the engine's random draws the same on every run.
        engine::Random::InitState(7);
    }

    /// A started player of that kind.
    template <class T>
    T* Make() {
        // Adding the component is not enough: the channels appear during the first step, so a
        // player that skipped it would have none to look at.
        auto* p = engine::CreateGameObject("SoundPlayer")->AddComponent<T>();
        engine.Step(1.0f / 60);
        return p;
    }

    // The result follows the order in which the sources were added, which is what lets Channel
    // values serve as indexes. Before the player's first step the list is empty, so check the size
    // before indexing.
    static std::vector<AudioSource*> Channels(const SoundManager& player) {
        return player.gameObject().GetComponents<AudioSource>();
    }

    /// The clip a channel is heard playing, "" when it is silent.
    static std::string Heard(const AudioSource* channel) {
        // A channel keeps its clip after the sound ends, so the clip alone does not prove that
        // anything is heard; both conditions are needed.
        return channel->isPlaying() && channel->clip() ? channel->clip()->name : "";
    }

    /// Lets every effect end and stops the music.
    void Quiet(SoundManager& player) {
        // The music loops and would never end by itself, so it is stopped outright. Effects only
        // need time, and 0.3 s is longer than the longest of them, 0.2 s.
        player.StopBGMusic();
        engine.RunFor(0.3f);
    }

    // Changes the shared DataManager, not a player. A running SoundController sees the new values
    // at its next play call, while its channel volumes were settled when it started.
    void SetSwitches(bool music, bool sound) {
        DataManager::Instance()->setMusic(music);
        DataManager::Instance()->setSound(sound);
    }

    testing_support::TempFolder folder;
};

// Each channel gets a different clip, so a sound sent to the wrong channel, or channels added in
// another order, shows up as a wrong name.
TEST_F(SoundTest, StartAddsFourChannelsInOrderAndTheMusicLoops) {
    auto* player = engine::CreateGameObject("SoundPlayer")->AddComponent<SoundController>();
    EXPECT_TRUE(Channels(*player).empty());
    engine.Step(1.0f / 60);
    auto ch = Channels(*player);
    ASSERT_EQ(ch.size(), 4u);

    player->PlayBGMusic("sound/levels_background");
    player->PlayUISound("sound/button");
    player->PlayPlayerSound("sound/shoot");
    player->PlayOtherSound("sound/bubble");
    EXPECT_EQ(Heard(ch[kMusic]), "levels_background");
    EXPECT_EQ(Heard(ch[kUI]), "button");
    EXPECT_EQ(Heard(ch[kPlayer]), "shoot");
    EXPECT_EQ(Heard(ch[kOther]), "bubble");

    // Twice the music's length: only the music goes on.
    engine.RunFor(1.0f);
    EXPECT_EQ(Heard(ch[kMusic]), "levels_background");
    EXPECT_EQ(Heard(ch[kUI]), "");
    EXPECT_EQ(Heard(ch[kPlayer]), "");
    EXPECT_EQ(Heard(ch[kOther]), "");
}

// A switch that is off gives volume 0 whatever volume is stored; one that is on lets the stored
// volume through. With music off, sound on and 0.3 and 0.6 stored, the music channel starts at 0
// and the three effect channels at 0.6.
TEST_F(SoundTest, StartVolumesFollowTheStoredSwitchesAndVolumes) {
    struct Case {
        bool music, sound;
        float storedMusic, storedSound;  // the stored volumes
        float musicVolume, effectVolume;
    };
    const Case cases[] = {{true, true, 1, 1, 1, 1},
                          {false, true, 1, 1, 0, 1},
                          {true, false, 1, 1, 1, 0},
                          {false, false, 1, 1, 0, 0},
                          {true, true, 0.3f, 0.6f, 0.3f, 0.6f},
                          {false, true, 0.3f, 0.6f, 0, 0.6f},
                          {true, false, 0.3f, 0.6f, 0.3f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "music " << c.music << ", sound " << c.sound
                                          << ", volumes " << c.storedMusic << " " << c.storedSound);
        // Switches and volumes must be in place before Make, because the player reads them while
        // it starts.
        SetSwitches(c.music, c.sound);
        PlayerData stored;
        stored.setMusicVolume(c.storedMusic);
        stored.setSoundVolume(c.storedSound);
        auto* player = Make<SoundController>();
        auto ch = Channels(*player);
        ASSERT_EQ(ch.size(), 4u);
        EXPECT_EQ(ch[kMusic]->volume(), c.musicVolume);
        for (Channel effect : {kUI, kPlayer, kOther})
            EXPECT_EQ(ch[effect]->volume(), c.effectVolume);
        // Removes this player before the next case creates its own.
        engine::Destroy(player->gameObject());
    }
}

// Plays each sound twice on one player, first with a switch off and then with both on. Since the
// player is never recreated, a switch value cached at its start would fail the second half.
TEST_F(SoundTest, TheSwitchesAreReadAtEveryCall) {
    struct Case {
        const char* what;
        bool musicSwitch;  // the switch turned off: music, else sound
        std::function<void(SoundController&)> play;
        Channel channel;
        std::string clip;
        bool heardWhenOff;
    };
    // The numbered case uses the range 2 to 3, whose upper end is excluded, so the draw can only
    // be powerup2. The sound of playPlayerSoundOneByOne is expected on kOther, not on kPlayer.
    const Case cases[] = {
        {"PlayBGMusic", true, [](SoundController& p) { p.PlayBGMusic("sound/levels_background"); },
         kMusic, "levels_background", false},
        {"PlayUISound", false, [](SoundController& p) { p.PlayUISound("sound/button"); }, kUI,
         "button", false},
        {"PlayOtherSound", false, [](SoundController& p) { p.PlayOtherSound("sound/bubble"); },
         kOther, "bubble", false},
        {"numbered PlayOtherSound", false,
         [](SoundController& p) { p.PlayOtherSound("sound/powerup", 2, 3); }, kOther, "powerup2",
         false},
        {"playUISoundOneByOne", false,
         [](SoundController& p) { p.playUISoundOneByOne("sound/button"); }, kUI, "button", false},
        {"playPlayerSoundOneByOne", false,
         [](SoundController& p) { p.playPlayerSoundOneByOne("sound/scoring"); }, kOther, "scoring",
         false},
        // Player sounds start whatever the switch says.
        {"PlayPlayerSound", false, [](SoundController& p) { p.PlayPlayerSound("sound/shoot"); },
         kPlayer, "shoot", true},
        // The music switch leaves effects alone.
        {"PlayUISound, music off", true, [](SoundController& p) { p.PlayUISound("sound/button"); },
         kUI, "button", true},
    };
    auto* player = Make<SoundController>();
    auto ch = Channels(*player);
    ASSERT_EQ(ch.size(), 4u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Exactly one switch goes off: musicSwitch true gives music off and sound on, false gives
        // music on and sound off.
        SetSwitches(!c.musicSwitch, c.musicSwitch);
        c.play(*player);
        EXPECT_EQ(Heard(ch[c.channel]), c.heardWhenOff ? c.clip : "");
        // The channel must be silent before the next call. A leftover sound would make the
        // one-by-one methods drop theirs, or be mistaken for the one under test.
        Quiet(*player);

        SetSwitches(true, true);
        c.play(*player);
        EXPECT_EQ(Heard(ch[c.channel]), c.clip);
        Quiet(*player);
    }
}

// Both switches are off, yet volumes stay at 1 and everything plays: obeying the switches is what
// SoundController adds to SoundManager.
TEST_F(SoundTest, ThePlainPlayerIgnoresTheSwitches) {
    SetSwitches(false, false);
    auto* player = Make<SoundManager>();
    auto ch = Channels(*player);
    ASSERT_EQ(ch.size(), 4u);
    EXPECT_EQ(ch[kMusic]->volume(), 1);
    EXPECT_EQ(ch[kUI]->volume(), 1);

    player->PlayBGMusic("sound/levels_background");
    player->PlayUISound("sound/button");
    player->PlayOtherSound("sound/bubble");
    EXPECT_EQ(Heard(ch[kMusic]), "levels_background");
    EXPECT_EQ(Heard(ch[kUI]), "button");
    EXPECT_EQ(Heard(ch[kOther]), "bubble");
}

TEST_F(SoundTest, PlayBGMusicRestartsTheSameClipAndReplacesAnother) {
    auto* player = Make<SoundController>();
    AudioSource* music = Channels(*player)[kMusic];
    player->PlayBGMusic("sound/levels_background");
    // 0.3 s lies inside the 0.5 s clip, so the loop has not wrapped yet and a position of 0 after
    // the next call can only mean a restart.
    engine.RunFor(0.3f);
    ASSERT_GT(music->time(), 0.2f);

    player->PlayBGMusic("sound/levels_background");
    EXPECT_EQ(Heard(music), "levels_background");
    EXPECT_EQ(music->time(), 0.0f);

    player->PlayBGMusic("sound/music_background");
    EXPECT_EQ(Heard(music), "music_background");
    player->StopBGMusic();
    EXPECT_EQ(Heard(music), "");
}

TEST_F(SoundTest, SetBGSoundVolumeChangesTheVolumeAndTheMusicGoesOn) {
    auto* player = Make<SoundController>();
    AudioSource* music = Channels(*player)[kMusic];
    player->PlayBGMusic("sound/levels_background");
    engine.RunFor(0.3f);
    ASSERT_GT(music->time(), 0.2f);

    player->SetBGSoundVolume(0.4f);
    EXPECT_FLOAT_EQ(music->volume(), 0.4f);
    EXPECT_EQ(Heard(music), "levels_background");
    // A player that restarted the clip to apply the volume would be back at 0 here.
    EXPECT_GT(music->time(), 0.2f);

    // Nor does a stopped music come back through its volume.
    player->StopBGMusic();
    player->SetBGSoundVolume(1);
    EXPECT_EQ(Heard(music), "");
}

// A request made while the switch is off is silent but remembered, so ResumeBGMusic needs no clip
// name. StopBGMusic cancels that memory, which separates music muted by the switch from music
// ended by the scene.
TEST_F(SoundTest, ResumeBGMusicPlaysTheSceneMusicOnlyWhenSilentAndNotStopped) {
    auto* player = Make<SoundController>();
    AudioSource* music = Channels(*player)[kMusic];

    // Asked for while the switch was off: the switch turned on brings it.
    SetSwitches(false, true);
    player->PlayBGMusic("sound/levels_background");
    EXPECT_EQ(Heard(music), "");
    SetSwitches(true, true);
    player->ResumeBGMusic();
    EXPECT_EQ(Heard(music), "levels_background");

    // Playing, it goes on where it is.
    engine.RunFor(0.3f);
    player->ResumeBGMusic();
    // A restart would have put the position back to 0.
    EXPECT_GT(music->time(), 0.2f);

    // A scene that stopped the music keeps it stopped.
    player->StopBGMusic();
    player->ResumeBGMusic();
    EXPECT_EQ(Heard(music), "");
}

TEST_F(SoundTest, SetEffectSoundVolumeSetsTheThreeEffectChannelsOnly) {
    auto* player = Make<SoundController>();
    auto ch = Channels(*player);
    // The two volumes differ on purpose, so a setter that reached the other group's channels would
    // be noticed.
    player->SetBGSoundVolume(0.4f);
    player->SetEffectSoundVolume(0.3f);
    EXPECT_FLOAT_EQ(ch[kMusic]->volume(), 0.4f);
    for (Channel effect : {kUI, kPlayer, kOther}) EXPECT_FLOAT_EQ(ch[effect]->volume(), 0.3f);
}

TEST_F(SoundTest, ANewSoundReplacesWhatItsChannelPlayed) {
    auto* player = Make<SoundController>();
    auto ch = Channels(*player);
    player->PlayUISound("sound/button");
    player->PlayOtherSound("sound/bubble");
    // The button has 0.1 s left here. At 0.25 s it would be over while the coins are 0.15 s into
    // their 0.2 s, and at 0.35 s the coins have ended too.
    engine.RunFor(0.1f);

    player->PlayUISound("sound/coins");
    EXPECT_EQ(Heard(ch[kUI]), "coins");
    EXPECT_EQ(ch[kUI]->time(), 0.0f);
    EXPECT_EQ(Heard(ch[kOther]), "bubble");

    // The coins run their full length from the switch; the button does not come back.
    engine.RunFor(0.15f);
    EXPECT_EQ(Heard(ch[kUI]), "coins");
    engine.RunFor(0.1f);
    EXPECT_EQ(Heard(ch[kUI]), "");
}

TEST_F(SoundTest, InterfaceOneByOneDropsTheSoundWhileTheChannelIsBusy) {
    auto* player = Make<SoundController>();
    AudioSource* ui = Channels(*player)[kUI];
    player->PlayUISound("sound/button");
    player->playUISoundOneByOne("sound/coins");
    EXPECT_EQ(Heard(ui), "button");
    // The dropped request must leave the channel's clip untouched, not just fail to be heard.
    EXPECT_EQ(ui->clip()->name, "button");

    engine.RunFor(0.25f);
    player->playUISoundOneByOne("sound/coins");
    EXPECT_EQ(Heard(ui), "coins");
}

// Despite its name, playPlayerSoundOneByOne both checks and uses the other channel. It can
// therefore overlap a sound from PlayPlayerSound, but not one from PlayOtherSound.
TEST_F(SoundTest, PlayerOneByOneTestsAndPlaysTheOtherChannel) {
    auto* player = Make<SoundController>();
    auto ch = Channels(*player);

    // A busy player channel does not hold it back.
    player->PlayPlayerSound("sound/shoot");
    player->playPlayerSoundOneByOne("sound/scoring");
    EXPECT_EQ(Heard(ch[kOther]), "scoring");
    EXPECT_EQ(Heard(ch[kPlayer]), "shoot");

    // A busy other channel does.
    player->playPlayerSoundOneByOne("sound/bubble");
    EXPECT_EQ(Heard(ch[kOther]), "scoring");

    engine.RunFor(0.25f);
    player->playPlayerSoundOneByOne("sound/bubble");
    EXPECT_EQ(Heard(ch[kOther]), "bubble");
    EXPECT_EQ(Heard(ch[kPlayer]), "");
}

// The lower index can be drawn and the upper one cannot: 1 and 3 give powerup1 or powerup2. The
// clip at the upper index exists, so drawing it by mistake would put its name in the set.
TEST_F(SoundTest, NumberedOtherSoundsAreDrawnFromTheHalfOpenRange) {
    struct Case {
        const char* prefix;
        int minIndex, maxIndex;
        std::set<std::string> expected;  // the clip at maxIndex exists too
    };
    const Case cases[] = {
        {"sound/powerup", 1, 3, {"powerup1", "powerup2"}},
        {"sound/char", 1, 4, {"char1", "char2", "char3"}},
    };
    auto* player = Make<SoundController>();
    AudioSource* other = Channels(*player)[kOther];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        std::set<std::string> heard;
        // With two or three candidates, 200 draws make it practically certain that each turns up.
        // No time needs to pass between them, as every call replaces the sound before it.
        for (int i = 0; i < 200; ++i) {
            player->PlayOtherSound(c.prefix, c.minIndex, c.maxIndex);
            heard.insert(Heard(other));
        }
        EXPECT_EQ(heard, c.expected);
    }
}

TEST_F(SoundTest, AMissingClipIsLoggedAndItsChannelPlaysSilence) {
    auto* player = Make<SoundController>();
    auto ch = Channels(*player);
    player->PlayBGMusic("sound/levels_background");
    player->PlayUISound("sound/button");

    player->PlayUISound("sound/no_such_clip");
    player->PlayBGMusic("sound/no_such_music");
    EXPECT_EQ(Count(LogLevel::Error, "加载AudioClip资源失败，路径为：sound/no_such_clip"), 1);
    EXPECT_EQ(Count(LogLevel::Error, "加载AudioClip资源失败，路径为：sound/no_such_music"), 1);
    // The failed load still takes over the channel: the button that was sounding is cut off and
    // the clip becomes null, rather than the old sound playing on.
    EXPECT_FALSE(ch[kUI]->clip());
    EXPECT_EQ(Heard(ch[kUI]), "");
    EXPECT_EQ(Heard(ch[kMusic]), "");

    engine.Step(1.0f / 60);
    // The failure does not stick: the next valid clip plays as usual.
    player->PlayUISound("sound/button");
    EXPECT_EQ(Heard(ch[kUI]), "button");
}

TEST_F(SoundTest, SpentGemsPlayTheCoinsWhileThePlayerLives) {
    // The event is shared by the whole program, so the test compares against the count found here
    // instead of assuming zero.
    const size_t listeners = UISoundRequested.size();
    auto* player = Make<SoundController>();
    AudioSource* ui = Channels(*player)[kUI];
    EXPECT_EQ(UISoundRequested.size(), listeners + 1);

    DataManager::Instance()->SpendGems(1);
    EXPECT_EQ(Heard(ui), "coins");
    // Lets the coins end, so that the silence expected next comes from the switch alone.
    engine.RunFor(0.3f);

    // Through the switch like any interface sound.
    SetSwitches(true, false);
    DataManager::Instance()->SpendGems(1);
    EXPECT_EQ(Heard(ui), "");

    engine::Destroy(player->gameObject());
    EXPECT_EQ(UISoundRequested.size(), listeners);
    // Nothing is checked after this call; it must simply get through with the player gone, which a
    // subscription left behind could prevent.
    DataManager::Instance()->SpendGems(1);
}

// Calls made between creation and the first step find no channels. Each is logged with its clip
// path and ignored, and the player works normally once it has started.
TEST_F(SoundTest, ASoundAskedForBeforeThePlayerStartsIsDroppedWithALogLine) {
    auto* player = engine::CreateGameObject("SoundPlayer")->AddComponent<SoundController>();
    // Known from creation, before its channels exist.
    EXPECT_EQ(SoundManager::Instance().get(), player);
    player->PlayUISound("sound/button");
    player->PlayBGMusic("sound/levels_background");
    EXPECT_EQ(Count(LogLevel::Error, "dropped: sound/button"), 1);
    EXPECT_EQ(Count(LogLevel::Error, "dropped: sound/levels_background"), 1);

    engine.Step(1.0f / 60);
    player->PlayUISound("sound/button");
    EXPECT_EQ(Heard(Channels(*player)[kUI]), "button");
}

}  // namespace
}  // namespace game
