// M on the real game scene of level 1, over the player's real store: the settings dialog's
// switches flip together and the sound player's channels fall silent or come back.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/flow/player_data.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/ui/dialog_keys.h"
#include "game/ui/ui_panel_manager.h"
#include "game/ui/ui_panel_setting.h"
#include "scenario/scenario_fixture.h"

namespace game::scenario {
namespace {

using engine::KeyCode;

// Runs each test with a DialogKeys object created by hand on top of the opened level, so M goes
// through the same key handling and frame steps as in play. Assertions compare stored settings,
// channel volumes and the dialog's switches.
class DialogKeysMuteTest : public ScenarioFixture {
protected:
    // The added component gets one full frame before a test injects a key, so no press falls into
    // the frame that creates it.
    void SetUp() override {
        Open(1);
        engine::CreateGameObject("DialogKeys")->AddComponent<DialogKeys>();
        engine.Step(kFrame);
    }
    // Holds the key down for one frame and releases it for the next, so a second call counts as a
    // new press and not as a key still held. Every call therefore moves the game on by two frames.
    void PressM() {
        engine::Input::InjectKey(KeyCode::M, true);
        engine.Step(kFrame);
        engine::Input::InjectKey(KeyCode::M, false);
        engine.Step(kFrame);
    }
    /// The sound player's four channels: music, interface, player, other.
    static std::vector<float> Volumes() {
        // Volumes are collected in component order, so index 0 is the music and the tests can
        // compare positions.
        std::vector<float> out;
        for (engine::AudioSource* channel :
             SoundManager::Instance()->gameObject().GetComponents<engine::AudioSource>())
            out.push_back(channel->volume());
        return out;
    }
};

TEST_F(DialogKeysMuteTest, MTurnsBothSwitchesOffWhenEitherIsOnAndBothOnWhenBothAreOff) {
    struct Case {
        bool music, sound;
        bool after;
    };
    // The new state is the negation of "either is on", applied to both switches. With music off
    // and sound on, M gives off and off; it doesn't swap the two. Only the row with both off turns
    // them on.
    for (const Case& c : {Case{true, true, false}, Case{false, true, false},
                          Case{true, false, false}, Case{false, false, true}}) {
        SCOPED_TRACE(std::to_string(c.music) + std::to_string(c.sound));
        // The settings are stored before the press because M works from what is stored. The two
        // volumes differ and are not zero, so a channel that followed the wrong one would be
        // noticed.
        PlayerData record;
        record.setMusic(c.music);
        record.setSound(c.sound);
        record.setMusicVolume(0.8f);
        record.setSoundVolume(0.6f);
        PressM();
        // Read back from the file, as the next run of the program would.
        store.Reopen();
        const PlayerData stored;
        EXPECT_EQ(stored.music(), c.after);
        EXPECT_EQ(stored.sound(), c.after);
        EXPECT_FLOAT_EQ(stored.musicVolume(), 0.8f) << "the volumes are kept for later";
        const std::vector<float> heard = Volumes();
        ASSERT_EQ(heard.size(), 4u);
        // For the row with both off the channels must read 0.8, 0.6, 0.6, 0.6. The other rows give
        // four zeros while the stored 0.8 stays as it was.
        const float music = c.after ? 0.8f : 0.0f;
        const float effects = c.after ? 0.6f : 0.0f;
        EXPECT_EQ(heard, (std::vector<float>{music, effects, effects, effects}));
    }
}

TEST_F(DialogKeysMuteTest, TheMusicComesBackWhereItRunsAndTheSettingsDialogShowsTheNewState) {
    SoundManager& player = *SoundManager::Instance();
    player.PlayBGMusic(PrefabPath::AUDIO_CLIP_BGMUISC_LEVEL);
    engine::AudioSource* music = player.gameObject().GetComponents<engine::AudioSource>().front();
    ASSERT_TRUE(music->isPlaying());
    PressM();
    EXPECT_EQ(music->volume(), 0);
    EXPECT_TRUE(music->isPlaying()) << "silenced, not stopped";
    // A second passes in silence before the position is noted, so a clip that started over on
    // return would not match it.
    engine.RunFor(1.0f, kFrame);
    const float at = music->time();
    PressM();
    EXPECT_EQ(music->volume(), 1);
    EXPECT_TRUE(music->isPlaying());
    // PressM itself steps two frames, so the position may move on by that much, plus a millisecond
    // for rounding.
    EXPECT_NEAR(music->time(), at, 2 * kFrame + 1e-3f);

    // The third press in this test leaves both switches off, so the dialog is built from a muted
    // state.
    PressM();
    UIPanelManager::Instance()->addUIPanelInCuretnSceneAndInit(PrefabPath::UIPANEL_SETTING);
    engine::Ref<BaseUI> shown = UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_SETTING);
    auto* setting = dynamic_cast<UIPanelSetting*>(shown.get());
    ASSERT_TRUE(setting);
    EXPECT_FALSE(setting->choice().music);
    EXPECT_FALSE(setting->choice().sound);
    engine::Transform* off = setting->transform().Find("btn_music/off");
    ASSERT_TRUE(off);
    EXPECT_TRUE(off->gameObject().activeSelf());
}

TEST_F(DialogKeysMuteTest, MWithTheSettingsDialogOpenTurnsItsSwitchesAndASaveKeepsIt) {
    UIPanelManager::Instance()->addUIPanelInCuretnSceneAndInit(PrefabPath::UIPANEL_SETTING);
    engine::Ref<BaseUI> shown = UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_SETTING);
    auto* setting = dynamic_cast<UIPanelSetting*>(shown.get());
    ASSERT_TRUE(setting);
    ASSERT_TRUE(setting->choice().music);
    // Both markers are looked up before the press and checked again after it, so the dialog has to
    // update the objects it already shows, without being opened anew.
    engine::Transform* off = setting->transform().Find("btn_music/off");
    engine::Transform* soundOff = setting->transform().Find("btn_sound/off");
    ASSERT_TRUE(off && soundOff);
    ASSERT_FALSE(off->gameObject().activeSelf());

    PressM();
    EXPECT_FALSE(setting->choice().music);
    EXPECT_FALSE(setting->choice().sound);
    EXPECT_TRUE(off->gameObject().activeSelf()) << "the open dialog shows what M did";
    EXPECT_TRUE(soundOff->gameObject().activeSelf());
    EXPECT_EQ(Volumes(), (std::vector<float>{0, 0, 0, 0}));
    // Saving what the dialog shows keeps the silence instead of undoing it.
    setting->onClickBtnSave();
    engine.Step(kFrame);
    store.Reopen();
    const PlayerData stored;
    EXPECT_FALSE(stored.music());
    EXPECT_FALSE(stored.sound());
    EXPECT_EQ(Volumes(), (std::vector<float>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace game::scenario
