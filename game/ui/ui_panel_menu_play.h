#pragma once

#include <vector>

#include "engine/api.h"
#include "game/ui/base_ui.h"

namespace game {

/// The level-start dialog: the chosen level's number, its stored stars, its limit and its
/// target, with play and close. It reads the level only while it is shown.
class UIPanelMenuPlay : public BaseUI {
public:
    using BaseUI::Hide;
    using BaseUI::Show;

    static constexpr const char* kHeadline = "Level: ";
    // Both end in a full-width colon, as the dialog's art expects.
    static constexpr const char* kMovesText = "MOVES：";
    static constexpr const char* kTimeText = "TIME：";
    static constexpr const char* kTargetText = "Level target:";
    // The game's own text, spelling and all.
    static constexpr const char* kTopTargetText = "Level target: destory top ball";

    /// Wires "btn_close" (hide) and "btn_play" (hide, then `gotoGameScene`).
    void Init() override;
    /// Fills the dialog from the current level while it is shown; a hidden dialog reads nothing.
    void UpDate() override;
    /// The base hide, then the state goes back to the map.
    void Hide() override;
    /// With a life left, into the level; without one, the life shop instead.
    void gotoGameScene();

    /// The three stars lit for the level's stored stars, in order.
    std::vector<engine::Ref<engine::GameObject>> stars;
    /// The target slots; each one's child at index 1 is the image of the item to clear.
    std::vector<engine::Ref<engine::GameObject>> power_item;

private:
    void ShowStars(int lit);
    void ShowTargets();
    void CentreShownSlots();
    void SetText(const char* path, const std::string& text);

    std::vector<engine::Vector2> slotPlaces_;
};

}  // namespace game
