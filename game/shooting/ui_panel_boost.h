#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/api.h"
#include "game/levels/boost_type.h"
#include "game/ui/base_ui.h"

namespace game {

/// Confirms a boost bought or earned: its icon, title and what it does. The arrays are indexed by
/// the boost's number and filled in the template.
class UIPanelBoost : public BaseUI {
public:
    using BaseUI::Hide;
    using BaseUI::Show;

    /// The base set-up, then the close button.
    void Init() override;
    /// Shows the boost of that enumerator name ("AimBoost"); the first boost for any other name.
    void Show(std::string showItemName) override;

    /// The index `Show` uses for a name.
    static size_t IndexOf(const std::string& showItemName);

    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::vector<std::string> info_strings;
    std::vector<std::string> title_strings;
};

}  // namespace game
