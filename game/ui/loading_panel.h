#pragma once

#include "game/ui/base_ui.h"

namespace game {

/// The cover over a scene change: a child of the scene loader, never pooled. Its animator has
/// the states "close" (covers the screen) and "open" (uncovers it).
class LoadingPanel : public BaseUI {
public:
    /// Reads the animator, then hides the cover until a scene change shows it.
    void Init() override;
};

}  // namespace game
