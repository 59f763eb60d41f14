/*
 * Gathers the text keys by which panels, sounds, templates and scenes are looked up, as
 * compile-time C strings with no logic of their own. Panel and sound constants hold a full
 * resource path, while a scene constant holds a bare name. A sound path handed to `SoundManager`
 * goes on to `Loader::GetAudioClip`, so its text has to match the asset. The constants are
 * pointers, so `==` between two of them compares addresses; compare them as `std::string` or
 * `std::string_view`.
 */
#pragma once

namespace game {

/// Resource paths and scene names. A sound whose clip carries a number ("sound/combo" + 3) is the
/// constant followed by the number in decimal.
class PrefabPath {
public:
    // Panels; each path is also the panel registry's key.
    static constexpr const char* UIPANEL_MENU = "Prefabs/UI/UIPanelMenu";
    static constexpr const char* UIPANEL_MAP = "Prefabs/UI/UIPanelMap";
    // Starts with the whole text of `UIPANEL_MENU`, so a lookup by prefix would confuse the two;
    // compare whole paths.
    static constexpr const char* UIPANEL_MENUPLAY = "Prefabs/UI/UIPanelMenuPlay";
    static constexpr const char* UIPANEL_SETTING = "Prefabs/UI/UIPanelSetting";
    static constexpr const char* UIPANEL_GEMSHOP = "Prefabs/UI/UIPanelGemShop";
    static constexpr const char* UIPANEL_LIFESHOP = "Prefabs/UI/UIPanelLifeShop";
    static constexpr const char* UIPANEL_REWARD = "Prefabs/UI/UIPanelReward";
    static constexpr const char* UIPANEL_GAME = "Prefabs/UI/UIPanelGame";
    static constexpr const char* UIPANEL_TIPS = "Prefabs/UI/UIPanelTips";
    static constexpr const char* UIPANEL_BOOSTSHOP = "Prefabs/UI/UIPanelBoostShop";
    static constexpr const char* UIPANEL_BOOST = "Prefabs/UI/UIPanelBoost";
    static constexpr const char* UIPANEL_TUTORIAL = "Prefabs/UI/UIPanelTutorial";
    static constexpr const char* UIPANEL_PAUSE = "Prefabs/UI/UIPanelPause";
    static constexpr const char* UIPANEL_WIN = "Prefabs/UI/UIPanelWin";
    static constexpr const char* UIPANEL_FAILED = "Prefabs/UI/UIPanelFailed";
    static constexpr const char* UIPANEL_FAILED_BANNER = "Prefabs/UI/UIPanelFailedBanner";
    static constexpr const char* UIPANEL_WIN_BANNER = "Prefabs/UI/UIPanelWinBanner";
    static constexpr const char* UIPANEL_PLAY_BANNER = "Prefabs/UI/UIPanelPlayBanner";
    static constexpr const char* UIPANEL_CONGRATULATION = "Prefabs/UI/UIPanelCongratulation";
    static constexpr const char* UIPANEL_WARNING = "Prefabs/UI/UIPanelWarning";

    // Sounds.
    static constexpr const char* AUDIO_CLIP_BGMUISC_MAP = "sound/levels_background";
    static constexpr const char* AUDIO_CLIP_BGMUISC_LEVEL = "sound/music_background";
    static constexpr const char* AUDIO_CLIP_BTN = "sound/button";
    static constexpr const char* AUDIO_CLIP_BUBBLE = "sound/bubble";
    static constexpr const char* AUDIO_CLIP_BLACK_HOLE = "sound/blackhole";
    static constexpr const char* AUDIO_CLIP_POPS = "sound/pops";
    static constexpr const char* AUDIO_CLIP_BABY = "sound/baby";
    static constexpr const char* AUDIO_CLIP_COIN = "sound/coins";
    // The number cannot be added to the constant itself: `AUDIO_CLIP_COMBO + 3` moves the pointer
    // three characters on and reads "nd/combo". Make a `std::string` first, as the three-argument
    // `PlayOtherSound` does: its `soundName` plus `std::to_string(3)` gives "sound/combo3".
    static constexpr const char* AUDIO_CLIP_COMBO = "sound/combo";
    static constexpr const char* AUDIO_CLIP_SHOOT = "sound/shoot";
    static constexpr const char* AUDIO_CLIP_LEAF = "sound/leaf";
    static constexpr const char* AUDIO_CLIP_WAVE = "sound/wave";
    static constexpr const char* AUDIO_CLIP_SPARK = "sound/spark";
    // The text differs from the constant's name here and on the line below. The loader receives
    // the text, so a constant can be renamed freely in code, but a changed text needs an asset of
    // that name.
    static constexpr const char* AUDIO_CLIP_GAMEWIN = "sound/winsound";
    static constexpr const char* AUDIO_CLIP_GAMEFAIL = "sound/game_over";
    static constexpr const char* AUDIO_CLIP_APLAUDS = "sound/aplauds";
    static constexpr const char* AUDIO_CLIP_OUTOFMOVE = "sound/out_of_move";
    static constexpr const char* AUDIO_CLIP_POWERUPFILL = "sound/powerupfill";
    static constexpr const char* AUDIO_CLIP_POWERUP = "sound/powerup";
    static constexpr const char* AUDIO_CLIP_KREAKWHEEL = "sound/kreakwheel";
    static constexpr const char* AUDIO_CLIP_ALERT = "sound/alert";
    static constexpr const char* AUDIO_CLIP_BOOM = "sound/boom";
    static constexpr const char* AUDIO_CLIP_CHAR = "sound/char";
    static constexpr const char* AUDIO_CLIP_SCORING = "sound/scoring";
    static constexpr const char* AUDIO_CLIP_ICEBREAK = "sound/icebreak";
    static constexpr const char* AUDIO_CLIP_ICE = "sound/ice";
    static constexpr const char* AUDIO_CLIP_BOING = "sound/boing";
    // Mixed case, unlike the other sound paths; keep it so, since the text has to match the asset.
    static constexpr const char* AUDIO_CLIP_REACHGOAL = "sound/ReachedGoal";
    static constexpr const char* AUDIO_CLIP_BANER = "sound/banner";

    // Other templates.
    static constexpr const char* PREFAB_POINT_OTHER = "Prefabs/other/point";

    // Scenes loaded by name; the menu scene is the one that opens first.
    static constexpr const char* SCENE_MENU = "MenuScene";
    static constexpr const char* SCENE_MAP = "MapScene";
    static constexpr const char* SCENE_GAME = "GameScene";

private:
    // The folders the paths above sit in.
    static constexpr const char* UIPANEL_PREBA_FOLERD = "Prefabs/UI/";
    // The paths above spell out their folder instead of being joined from these constants, so
    // moving a folder means editing each path in it.
    static constexpr const char* AUDIO_CLIP_FOLERD = "sound/";
    static constexpr const char* OTHER_FOLERD = "Prefabs/other/";
};

}  // namespace game
