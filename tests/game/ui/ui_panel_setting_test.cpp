#include "game/ui/ui_panel_setting.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "game/flow/data_manager.h"
#include "game/flow/player_data.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_controller.h"
#include "tests/game/ui/shipped_panels_fixture.h"
#include "tests/support/dialog_shot.h"
#include "tests/support/disk_store.h"

namespace game {
namespace {

using engine::AudioSource;

/// The shipped settings dialog over the real SQLite store and a started sound player.
class UIPanelSettingTest : public testing::ShippedPanelTest {
protected:
    UIPanelSettingTest() {
        DataManager::Instance()->Init();
        player = engine::CreateGameObject("SoundPlayer")->AddComponent<SoundController>();
        engine.Step(1.0f / 60);
        Pool();
    }

    /// Pools the dialog as a scene does on entry, hidden.
    void Pool() {
        Panels().addUIPanelInCuretnSceneAndInit(PrefabPath::UIPANEL_SETTING);
        panel = Panels().GetBaseUI(PrefabPath::UIPANEL_SETTING);
        if (panel) panel->Hide();
    }
    /// The scene is left and entered again: fresh panels from the template.
    void EnterAgain() {
        Panels().ClearUIPool();
        engine::Destroy(panel->gameObject());
        engine.Step(1.0f / 60);
        Pool();
    }
    UIPanelSetting& Open() {
        Panels().ShownPanel(PrefabPath::UIPANEL_SETTING);
        engine.Run(30);  // the opening plays out
        return dynamic_cast<UIPanelSetting&>(*panel);
    }
    static bool Shown() {
        engine::Ref<BaseUI> p = Panels().GetBaseUI(PrefabPath::UIPANEL_SETTING);
        return p && p->gameObject().activeSelf();
    }
    engine::Slider& SliderOf(const char* path) {
        return *Child(*panel, path).GetComponent<engine::Slider>();
    }
    bool On(const char* button) {
        return Child(*panel, std::string(button) + "/on").activeSelf() &&
               !Child(*panel, std::string(button) + "/off").activeSelf();
    }
    bool Off(const char* button) {
        return !Child(*panel, std::string(button) + "/on").activeSelf() &&
               Child(*panel, std::string(button) + "/off").activeSelf();
    }
    /// A finger pressed on the slider's track at `from` (a fraction of its width) and dragged to
    /// `to` over `steps` frames.
    void Drag(const char* path, float from, float to, int steps = 10) {
        const engine::Rect r = ScreenRect(*panel, path);
        const float y = engine::Screen::height() - (r.y + r.height / 2);
        auto at = [&](float f) { return engine::Vector2{r.x + r.width * f, y}; };
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, at(from));
        engine.Step(1.0f / 60);
        for (int i = 1; i <= steps; ++i) {
            engine::Input::InjectTouch(0, engine::TouchPhase::Moved,
                                       at(from + (to - from) * static_cast<float>(i) / steps));
            engine.Step(1.0f / 60);
        }
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, at(to));
        engine.Step(1.0f / 60);
    }
    void Press(const std::string& path) { Tap(Child(*panel, path)); }
    AudioSource& Channel(int i) { return *player->gameObject().GetComponents<AudioSource>()[i]; }
    AudioSource& Music() { return Channel(0); }

    testing_support::DiskStore disk;
    SoundController* player = nullptr;
    engine::Ref<BaseUI> panel;
};

TEST_F(UIPanelSettingTest, OpensShowingTheStoredChoice) {
    struct Case {
        bool music, sound;
        float musicVolume, soundVolume;
    };
    ASSERT_TRUE(dynamic_cast<UIPanelSetting*>(panel.get()));
    // The first row is a record that never held settings.
    for (const Case& c : {Case{true, true, 1, 1}, Case{false, true, 0.3f, 0.8f},
                          Case{true, false, 0.55f, 0}, Case{false, false, 0, 0.25f}}) {
        SCOPED_TRACE(::testing::Message()
                     << c.music << c.sound << " " << c.musicVolume << " " << c.soundVolume);
        if (c.musicVolume != 1 || c.soundVolume != 1) {
            PlayerData record;
            record.setMusic(c.music);
            record.setSound(c.sound);
            record.setMusicVolume(c.musicVolume);
            record.setSoundVolume(c.soundVolume);
        }
        Open();
        EXPECT_FLOAT_EQ(SliderOf("slider_music").value(), c.musicVolume);
        EXPECT_FLOAT_EQ(SliderOf("slider_sound").value(), c.soundVolume);
        EXPECT_TRUE(c.music ? On("btn_music") : Off("btn_music"));
        EXPECT_TRUE(c.sound ? On("btn_sound") : Off("btn_sound"));
        Panels().HideUIPanel(PrefabPath::UIPANEL_SETTING);
    }
    EXPECT_EQ(Count(engine::LogLevel::Error, ""), 0);
}

TEST_F(UIPanelSettingTest, SaveStoresTheChoiceAndARestartShowsAndPlaysIt) {
    Open();
    Drag("slider_music", 0.5f, 0.2f);
    Drag("slider_sound", 0.5f, 0.7f);
    Press("btn_sound");
    EXPECT_TRUE(Off("btn_sound"));  // the refresh after the press keeps the dragged sliders
    const float musicVolume = SliderOf("slider_music").value();
    const float soundVolume = SliderOf("slider_sound").value();
    EXPECT_NEAR(musicVolume, 0.2f, 0.05f);
    EXPECT_NEAR(soundVolume, 0.7f, 0.05f);
    Press("btn_save");
    EXPECT_FALSE(Shown());

    // The next run of the program: the store is read from its file, the panels are new.
    ASSERT_FALSE(disk.Reopen().inMemory());
    EnterAgain();
    const PlayerData record;
    EXPECT_TRUE(record.music());
    EXPECT_FALSE(record.sound());
    EXPECT_FLOAT_EQ(record.musicVolume(), musicVolume);
    EXPECT_FLOAT_EQ(record.soundVolume(), soundVolume);
    Open();
    EXPECT_FLOAT_EQ(SliderOf("slider_music").value(), musicVolume);
    EXPECT_FLOAT_EQ(SliderOf("slider_sound").value(), soundVolume);
    EXPECT_TRUE(On("btn_music"));
    EXPECT_TRUE(Off("btn_sound"));

    // A sound player started on that record plays at the stored volumes.
    engine::Destroy(player->gameObject());
    player = engine::CreateGameObject("SoundPlayer")->AddComponent<SoundController>();
    engine.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(Music().volume(), musicVolume);
    for (int effect : {1, 2, 3}) EXPECT_EQ(Channel(effect).volume(), 0);
}

TEST_F(UIPanelSettingTest, LeavingWithoutSavingStoresNothingAndUndoesThePreview) {
    PlayerData record;
    record.setMusicVolume(0.6f);
    record.setSoundVolume(0.4f);
    // Closed by the player, or hidden by a scene entry.
    for (const bool byClose : {true, false}) {
        SCOPED_TRACE(byClose ? "btn_close" : "HideAllPanel");
        Open();
        Drag("slider_music", 0.5f, 0.95f);
        Press("btn_music");
        Drag("slider_sound", 0.5f, 0.1f);
        // Heard at once while the dialog is open.
        EXPECT_EQ(Music().volume(), 0);
        EXPECT_NEAR(Channel(1).volume(), 0.1f, 0.05f);
        if (byClose)
            Press("btn_close");
        else
            Panels().HideAllPanel();
        EXPECT_FALSE(Shown());

        EXPECT_TRUE(record.music());
        EXPECT_FLOAT_EQ(record.musicVolume(), 0.6f);
        EXPECT_FLOAT_EQ(record.soundVolume(), 0.4f);
        EXPECT_FLOAT_EQ(Music().volume(), 0.6f);
        for (int effect : {1, 2, 3}) EXPECT_FLOAT_EQ(Channel(effect).volume(), 0.4f);
        Open();
        EXPECT_FLOAT_EQ(SliderOf("slider_music").value(), 0.6f);
        EXPECT_TRUE(On("btn_music"));
        Panels().HideUIPanel(PrefabPath::UIPANEL_SETTING);
    }
}

TEST_F(UIPanelSettingTest, DraggingTheMusicSliderChangesTheVolumeOfTheMusicPlaying) {
    player->PlayBGMusic(PrefabPath::AUDIO_CLIP_BGMUISC_MAP);
    engine.RunFor(0.5f);
    ASSERT_TRUE(Music().isPlaying());
    Open();
    const float before = Music().time();
    ASSERT_GT(before, 0.4f);

    Drag("slider_music", 0.9f, 0.3f, 20);
    EXPECT_NEAR(Music().volume(), 0.3f, 0.05f);
    EXPECT_TRUE(Music().isPlaying());
    // Twenty steps of the drag and the music has run on through all of them.
    EXPECT_GT(Music().time(), before + 0.3f);
}

TEST_F(UIPanelSettingTest, MusicTurnedOnAndSavedBringsTheScenesMusic) {
    PlayerData().setMusic(false);
    player->PlayBGMusic(PrefabPath::AUDIO_CLIP_BGMUISC_MAP);  // the map's entry, silent
    ASSERT_FALSE(Music().isPlaying());
    Open();
    Press("btn_music");
    Press("btn_save");
    EXPECT_TRUE(PlayerData().music());
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_FLOAT_EQ(Music().volume(), 1);

    // Turned off again: silent at once, and stored.
    Open();
    Press("btn_music");
    Press("btn_save");
    EXPECT_FALSE(PlayerData().music());
    EXPECT_EQ(Music().volume(), 0);
}

// With ZOOPOP_DIALOG_SHOTS naming a folder, the picture is kept there as settings.png.
TEST_F(UIPanelSettingTest, ReadableInTheSmallestWindowAndDraws) {
    PlayerData record;  // one switch off and one volume low, so that both looks are drawn
    record.setMusic(false);
    record.setMusicVolume(0.3f);
    Open();
    const float scale = panel->GetComponent<engine::RectTransform>()->screenRect().height / 1920;
    ASSERT_GT(scale, 0);
    // Below this a label is hard to read at 540 x 960.
    constexpr float kMinTextPixels = 18;
    for (engine::Text* text : panel->gameObject().GetComponentsInChildren<engine::Text>())
        EXPECT_GE(static_cast<float>(text->fontSize) * scale, kMinTextPixels) << text->text;
    for (const char* slider : {"slider_music", "slider_sound"}) {
        const engine::Rect r = ScreenRect(*panel, slider);
        EXPECT_GE(r.x, 0) << slider;
        EXPECT_LE(r.x + r.width, 540) << slider;
        EXPECT_GE(r.width, 200) << slider;  // room for a thumb to choose a volume
    }

    EXPECT_TRUE(testing_support::SaveDialogShot(engine, "settings"));
    EXPECT_EQ(Count(engine::LogLevel::Error, ""), 0);
}

}  // namespace
}  // namespace game
