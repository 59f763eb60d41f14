/*
 * Keeps the in-level display in step with the score, the level's targets and the boost charges.
 * UpDate() is the refresh: it pulls current values from DataManager and MapManager and rewrites
 * the widgets. Between refreshes, levelRead holds back star awards until the thresholds belong to
 * the level, and soundScore is the score the next award waits for. Init() has to come first, since
 * it looks up the widgets and subscribes to the status event; OnBoardBuilt() then reads again what
 * depends on the level. The star's flight runs beside the refresh as a coroutine.
 */
#include "game/ui/ui_panel_game.h"

#include <string>
#include <utility>

#include "game/flow/data_manager.h"
#include "game/flow/game_event.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/levels/game_editor_base.h"
#include "game/levels/map_manager.h"
#include "game/shooting/boost_manager.h"
#include "game/shooting/power_item.h"
#include "game/ui/target_ui_item.h"
#include "game/ui/ui_panel_manager.h"

namespace game {
namespace {

// Each refresh of the flying star: what it loses of its scale and how far it turns.
constexpr float kStarShrinkXY = 0.02f;
constexpr float kStarShrinkZ = 0.01f;
constexpr float kStarTurn = 50;

// A boost button and the charges it shows, in the order the charges are shown.
struct BoostButton {
    const char* path;
    BoostType boost;
    int (DataManager::*charges)() const;
};
constexpr BoostButton kBoostButtons[] = {
    {"bottom/btn_ColorBallBoost", BoostType::ColorBallBoost, &DataManager::ColorLamb},
    {"bottom/btn_ExtraSwitchBallsBoost", BoostType::ExtraSwitchBallsBoost, &DataManager::ExtraLamb},
    {"bottom/btn_AimBoost", BoostType::AimBoost, &DataManager::AnimLamb},
    {"bottom/btn_DartBoost", BoostType::DartBoost, &DataManager::DartLamb},
};

// An empty reference is ignored, so callers can pass scene objects that may be absent without
// testing them first.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// An index past the end gives an empty reference, which SetShown() ignores; a list shorter than
// expected therefore needs no special case.
template <class T>
engine::Ref<engine::GameObject> At(const std::vector<T>& objects, size_t index) {
    return index < objects.size() ? objects[index] : engine::Ref<engine::GameObject>();
}

// The board's cells exist once it has read its level and built itself on it.
bool BoardBuilt() {
    return !engine::FindGameObjectsWithTag("Mesh").empty();
}

}  // namespace

// With thresholds 100, 200, 300, a soundScore of 100 and a score of 250, the first test fails
// because 250 is not below 200, the second passes and gives index 1 with next 300, and the third
// fails. Two equal thresholds leave an empty range, so the lower of the two stars is not awarded.
std::optional<UIPanelGame::StarAward> UIPanelGame::StarAwardFor(float s,
                                                                const std::array<int32_t, 3>& t,
                                                                float soundScore) {
    const float bounds[] = {static_cast<float>(t[0]), static_cast<float>(t[1]),
                            static_cast<float>(t[2]), kNoMoreStars};
    std::optional<StarAward> award;
    // Three separate tests, each bounded above by the next threshold.
    for (int k = 0; k < 3; ++k) {
        // A pass raises soundScore to a bound above s, so the later tests fail and one call makes
        // at most one award. The caller stores that bound, which stops the same star from being
        // awarded again on the next refresh.
        if (bounds[k] <= s && s < bounds[k + 1] && soundScore <= s) {
            award = StarAward{k, bounds[k + 1]};
            soundScore = bounds[k + 1];
        }
    }
    return award;
}

// The origin is the bar's centre, hence the half width taken off: threshold 250 of 1000 on a bar
// 400 wide is 25 percent, giving 100 - 200 = -100. The percentage is a whole number, rounded
// towards zero, and the 64-bit product keeps a large threshold times 100 from overflowing. A zero
// t3 puts the mark at the left end.
float UIPanelGame::StarMarkX(int32_t threshold, int32_t t3, float width) {
    const int64_t percent = t3 == 0 ? 0 : static_cast<int64_t>(threshold) * 100 / t3;
    return width * static_cast<float>(percent) / 100 - width * 0.5f;
}

float UIPanelGame::SliderValue(float score, int32_t t3) {
    // No third threshold leaves nothing to measure against.
    if (t3 == 0) return 0;
    // Scores beyond the third threshold stay at a full bar: 1500 of 1000 gives 1.5 and is cut to
    // 1.
    const float value = score / static_cast<float>(t3);
    return value > 1 ? 1 : value;
}

std::array<int32_t, 3> UIPanelGame::Thresholds() const {
    const MapManager& level = *MapManager::Instance();
    return {level.star_1_number(), level.star_2_number(), level.star_3_number()};
}

void UIPanelGame::Init() {
    BaseUI::Init();
    if (auto bar = m_UiUitil().Get("top/progressbar")) slider = bar->slider();
    if (slider) slider->setValue(0);
    initprepareStars();
    initCheck();
    InitPowerItem();
    for (const BoostButton& button : kBoostButtons) {
        // Each handler captures its own copy of the boost, so it does not depend on the loop
        // variable.
        const BoostType boost = button.boost;
        addListenerForButton(button.path, PrefabPath::AUDIO_CLIP_BTN,
                             [this, boost] { OnClickBtnBoost(boost); });
    }
    addListenerForButton("bottom/btn_pause", PrefabPath::AUDIO_CLIP_BTN,
                         [this] { onClickPauseGame(); });
    if (auto flying = m_UiUitil().Get("star")) star = flying->obj();
    SetShown(star, false);

    // A board that already stands lets star awards start at once. The subscription is made in
    // either case, so a later WaitForPopup status still runs OnBoardBuilt().
    levelRead = BoardBuilt();
    boardBuilt = GameEvent::OnStatus.Subscribe([this](GameState state) {
        if (state == GameState::WaitForPopup) OnBoardBuilt();
    });
}

// The order matters: UpDate() comes last because its star check returns early while levelRead is
// false and compares the score with soundScore, which must hold the new level's first threshold by
// then.
void UIPanelGame::OnBoardBuilt() {
    levelRead = true;
    initprepareStars();
    soundScore = static_cast<float>(Thresholds()[0]);
    for (const engine::Ref<PowerItem>& item : powerItems)
        if (item) item->ShowForLevel();
    UpDate();
}

void UIPanelGame::Show() {
    BaseUI::Show();
    soundScore = static_cast<float>(Thresholds()[0]);
    SetShown(star, false);
}

void UIPanelGame::UpDate() {
    if (auto score = m_UiUitil().Get("top/text_score"); score && score->text())
        score->text()->text = std::to_string(DataManager::Instance()->Score());
    showTargetIcon();
    updateShowStars();
    updateSliderValue();
    updataBoostLamb();
    updatePowerItem();
}

void UIPanelGame::Clear() {
    BaseUI::Clear();
    boardBuilt.Reset();
}

// The status handler captures a raw this, so the subscription must not outlive the panel. It is
// reset here as well as in Clear(), whichever comes first.
void UIPanelGame::OnDestroy() {
    boardBuilt.Reset();
}

void UIPanelGame::OnClickBtnBoost(BoostType boostType) {
    BoostManager::Instance()->OnClickBoost(boostType);
}

void UIPanelGame::onClickPauseGame() {
    UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_PAUSE);
}

void UIPanelGame::initprepareStars() {
    auto bar = m_UiUitil().Get("top/progressbar");
    auto* rect = bar && bar->obj() ? bar->obj()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const float width = rect->size().x;
    const std::array<int32_t, 3> t = Thresholds();
    const char* marks[] = {"top/progressbar/star_1", "top/progressbar/star_2"};
    // Two marks are enough to place: by the same formula a non-zero third threshold is at 100
    // percent, the right end of the bar. The mark keeps its own height and only its x follows the
    // level.
    for (int i = 0; i < 2; ++i) {
        auto mark = m_UiUitil().Get(marks[i]);
        if (!mark || !mark->trans()) continue;
        engine::Transform& at = *mark->trans();
        at.setLocalPosition({StarMarkX(t[i], t[2], width), at.localPosition().y, 0});
    }
}

// The flags are in the order of the checks and adds lists: colour, aim, extra switch balls. That
// differs from kBoostButtons, so the two must not share an index. Exactly one of the check and add
// marks is switched on for each boost.
void UIPanelGame::initCheck() {
    const BoostManager& boosts = *BoostManager::Instance();
    const bool flags[] = {boosts.ColorBoost(), boosts.AimBoost(), boosts.ExtraSwitchBallsBoost()};
    for (size_t i = 0; i < 3; ++i) {
        SetShown(At(checks, i), flags[i]);
        SetShown(At(adds, i), !flags[i]);
    }
}

void UIPanelGame::InitPowerItem() {
    // Emptied first, so that running this again does not list the same items twice.
    powerItems.clear();
    auto powers = m_UiUitil().Get("powers");
    if (!powers || !powers->obj()) return;
    for (PowerItem* item : powers->obj()->GetComponentsInChildren<PowerItem>(true))
        powerItems.emplace_back(item);
}

void UIPanelGame::showTargetIcon() {
    auto display = m_UiUitil().Get("top/target");
    if (!display || !display->trans()) return;
    engine::Transform& parent = *display->trans();
    // The slots are collected before any is hidden, because hiding reorders the children. A child
    // without a targetUIItem still takes an entry, which keeps the indices equal to the child
    // positions.
    std::vector<engine::Ref<targetUIItem>> slots;
    for (engine::Transform* child : parent.children())
        slots.emplace_back(child->gameObject().GetComponent<targetUIItem>());
    // Each hide sends its slot to the front; from the last to the first keeps their order.
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot)
        if (*slot) (*slot)->Hide();

    auto editor = GameEditorBase::Instance();
    size_t i = 0;
    for (const auto& [key, count] : MapManager::Instance()->targetInfo()) {
        // The index advances even for a skipped entry, so a target's slot follows its position in
        // targetInfo(): after a first entry with key 0, the second still goes to slot 1. Entries
        // beyond the last slot are not shown.
        const size_t index = i++;
        if (key <= 0 || index >= slots.size() || !slots[index]) continue;
        std::shared_ptr<engine::Sprite> icon;
        // Without an editor, or with a key past its kinds, the icon stays null and the slot is
        // shown with its count all the same.
        if (editor && static_cast<size_t>(key) < editor->itemKinds.size())
            icon = editor->itemKinds[static_cast<size_t>(key)].sprite;
        slots[index]->showItem(std::move(icon), count);
    }
}

void UIPanelGame::updateShowStars() {
    // Thresholds read before the level would award a star at once.
    if (!levelRead) return;
    const auto s = static_cast<float>(DataManager::Instance()->Score());
    const std::optional<StarAward> award = StarAwardFor(s, Thresholds(), soundScore);
    if (!award) return;
    // The bar for the next award is raised before the sound and the star, so a panel without a
    // flying star still plays the sound once per award and not on each refresh.
    soundScore = award->next;
    if (engine::Ref<SoundManager> sound = SoundManager::Instance())
        sound->playUISoundOneByOne(PrefabPath::AUDIO_CLIP_REACHGOAL);
    if (!star) return;
    // The previous flight left the star shrunk, turned and away from its start, so all three are
    // put back before it flies again.
    star->transform().setLocalScale({1, 1, 1});
    star->transform().setLocalPosition({0, 0, 0});
    star->transform().setLocalEulerZ(0);
    StartCoroutine(moveStarToTarget(award->index), "moveStarToTarget");
}

void UIPanelGame::updateSliderValue() {
    if (slider)
        slider->setValue(
            SliderValue(static_cast<float>(DataManager::Instance()->Score()), Thresholds()[2]));
}

void UIPanelGame::updataBoostLamb() {
    const DataManager& data = *DataManager::Instance();
    for (const BoostButton& button : kBoostButtons) {
        const int charges = (data.*button.charges)();
        const std::string path = button.path;
        auto count = m_UiUitil().Get(path + "/text_lamb");
        auto add = m_UiUitil().Get(path + "/img_add");
        if (count && count->obj()) {
            // The count and the add mark exclude each other: 3 charges show "3" and no add mark, 0
            // charges show only the add mark.
            count->obj()->SetActive(charges > 0);
            if (charges > 0 && count->text()) count->text()->text = std::to_string(charges);
        }
        if (add && add->obj()) add->obj()->SetActive(charges <= 0);
    }
}

void UIPanelGame::updatePowerItem() {
    for (const engine::Ref<PowerItem>& item : powerItems)
        if (item) item->UpDate();
}

// Zero means no canvas was found; moveStarToTarget() takes that as the sign to skip the flight.
float UIPanelGame::CanvasWidth() const {
    auto* rect = star ? star->GetComponent<engine::RectTransform>() : nullptr;
    engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    return canvas ? canvas->size().x : 0;
}

engine::Coroutine UIPanelGame::moveStarToTarget(int index) {
    SetShown(star, true);
    // The star may be destroyed during a wait, so it is tested again after each one before it is
    // touched.
    co_await engine::Wait::Seconds(kStarWait);
    engine::Ref<engine::GameObject> slot = At(stars, static_cast<size_t>(index));
    if (!star || !slot) co_return;
    const engine::Vector3 target = slot->transform().position();
    const float width = CanvasWidth();
    // Off any canvas there is no screen to cross: the star lands at once.
    if (width <= 0) star->transform().setPosition(target);
    auto distance = [&] {
        const engine::Vector3 p = star->transform().position();
        return engine::Vector2{target.x - p.x, target.y - p.y}.magnitude();
    };
    // Distance is measured again before each step and ignores z. On a canvas 1000 wide the flight
    // ends once the star is less than 50 units from its target. A width of zero skips the loop,
    // since the star has already been placed.
    for (float d = distance(); width > 0 && d >= kStarArrival * width; d = distance()) {
        engine::Transform& t = star->transform();
        const engine::Vector3 p = t.position();
        const float step = kStarSpeed * width * engine::Time::fixedDeltaTime();
        // The fraction of the remaining way covered by this step: with width 1000 and a fixed step
        // of 0.02 s the star moves 24 units, so at distance 100 the fraction is 0.24. Capping it
        // at 1 keeps the star from overshooting, and also avoids dividing by a zero distance.
        const float f = step >= d ? 1 : step / d;
        t.setPosition({p.x + (target.x - p.x) * f, p.y + (target.y - p.y) * f, 0});
        const engine::Vector3 s = t.localScale();
        t.setLocalScale({s.x - kStarShrinkXY, s.y - kStarShrinkXY, s.z - kStarShrinkZ});
        t.Rotate(kStarTurn);
        co_await engine::Wait::FixedUpdate();
        if (!star) co_return;
    }
    // The flying star gives way to the bar's own icon, which appears only now, at the end of the
    // flight.
    SetShown(star, false);
    SetShown(slot, true);
}

}  // namespace game
