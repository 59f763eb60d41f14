/*
 * Plays the win dialog's star display and score count as two coroutines side by side. Show resets
 * the star mark, stops earlier runs by name and starts both again. The star display follows
 * levelStars at a fixed pace, while the count sends its value through TestStars to LightStar,
 * which keeps the next threshold in scoreNumber. Both light the same objects through ShowStar, so
 * a star lit by one is simply set active again by the other.
 */
#include "game/ui/ui_panel_win.h"

#include <algorithm>
#include <string>

#include "game/flow/data_manager.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/levels/map_manager.h"
#include "game/ui/return_to_map.h"

namespace game {

namespace {

// StopCoroutine finds a run by the name given to StartCoroutine, so both calls must use the same
// constant.
constexpr const char* kStarsSequence = "showStars";
constexpr const char* kScoreSequence = "showScore";

}  // namespace

void UIPanelWin::Init() {
    BaseUI::Init();
    for (const char* button : {"btn_map", "btn_next", "btn_restart"})
        addListenerForButton(button, PrefabPath::AUDIO_CLIP_BTN, [this] { gotoMap(); });
    scoreNumber = MapManager::Instance()->star_1_number();
}

void UIPanelWin::Show() {
    BaseUI::Show();
    // An earlier count can leave this as high as kNoMark, which would keep LightStar from lighting
    // anything in the new one.
    scoreNumber = 0;
    // A second show starts the display again rather than running two counts side by side.
    StopCoroutine(kStarsSequence);
    StopCoroutine(kScoreSequence);
    StartCoroutine(showStars(), kStarsSequence);
    StartCoroutine(showScore(), kScoreSequence);
    if (auto level = m_UiUitil().Get("Level/text_level"); level && level->text())
        level->text()->text = "Level:" + std::to_string(DataManager::Instance()->currentLevel());
}

void UIPanelWin::gotoMap() {
    ReturnToMap();
}

void UIPanelWin::HideStars() {
    for (engine::Ref<engine::GameObject>& star : _stars)
        if (star) star->SetActive(false);
}

void UIPanelWin::ShowStar(size_t index) {
    if (index < _stars.size() && _stars[index]) _stars[index]->SetActive(true);
}

engine::Coroutine UIPanelWin::showStars() {
    HideStars();
    const int earned = DataManager::Instance()->levelStars;
    for (int i = 0; i < earned; ++i) {
        co_await engine::Wait::Seconds(kStarSeconds);
        ShowStar(static_cast<size_t>(i));
        if (engine::Ref<SoundManager> sound = SoundManager::Instance())
            sound->PlayUISound(PrefabPath::AUDIO_CLIP_REACHGOAL);
    }
}

// With a final score of 500 the text runs 200, 400, 600 and then drops to 500, while the stars are
// tested at 200, 400 and 500.
engine::Coroutine UIPanelWin::showScore() {
    HideStars();
    int32_t shown = 0;
    while (true) {
        const int32_t finalScore = DataManager::Instance()->Score();
        if (finalScore < shown) {
            SetScoreText(finalScore);
            co_return;
        }
        shown += kScoreStep;
        SetScoreText(shown);
        // The counter may pass the final score for one step; a star it passes then was not
        // earned.
        TestStars(std::min(shown, finalScore));
        co_await engine::Wait::Seconds(kStepSeconds);
        if (engine::Ref<SoundManager> sound = SoundManager::Instance())
            sound->playPlayerSoundOneByOne(PrefabPath::AUDIO_CLIP_SCORING);
    }
}

// With marks 1000, 2000 and 3000, value 1000 lights star 0 and raises scoreNumber to 2000; 1200 to
// 1800 then return early in LightStar, and 2000 lights star 1.
void UIPanelWin::TestStars(int32_t value) {
    const MapManager& level = *MapManager::Instance();
    const int32_t t1 = level.star_1_number();
    const int32_t t2 = level.star_2_number();
    const int32_t t3 = level.star_3_number();
    if (t1 <= value && value < t2) LightStar(0, t2, value);
    if (t2 <= value && value < t3) LightStar(1, t3, value);
    if (t3 <= value && value < kNoMark) LightStar(2, kNoMark, value);
}

void UIPanelWin::LightStar(size_t index, int32_t nextMark, int32_t value) {
    if (value < scoreNumber) return;
    scoreNumber = nextMark;
    if (engine::Ref<SoundManager> sound = SoundManager::Instance())
        sound->playUISoundOneByOne(PrefabPath::AUDIO_CLIP_REACHGOAL);
    ShowStar(index);
}

void UIPanelWin::SetScoreText(int32_t value) {
    if (auto score = m_UiUitil().Get("Text/text_score_number"); score && score->text())
        score->text()->text = std::to_string(value);
}

}  // namespace game
