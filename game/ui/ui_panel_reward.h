#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/api.h"
#include "game/ui/base_ui.h"

namespace game {

/// The notice of what was granted: entry 0 of its arrays describes gems, entry 1 lives. The
/// arrays are filled in the template.
class UIPanelReward : public BaseUI {
public:
    using BaseUI::Hide;
    using BaseUI::Show;

    /// Wires close and finds the icon and the two texts.
    void Init() override;
    /// Shows the notice of the item, a number in decimal.
    void Show(std::string showItemName) override;
    /// Shows entry `i`; an entry that any of the three arrays lacks (or a negative one) is logged
    /// and the notice stays as it was.
    void SetIconSprite(int i);

    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::vector<std::string> strings_titel;
    std::vector<std::string> strings_info;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> text_title;
    engine::Ref<engine::Text> text_Info;
};

}  // namespace game
