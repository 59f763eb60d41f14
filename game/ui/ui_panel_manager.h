#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/api.h"
#include "game/foundation/noraml_instance_example.h"
#include "game/ui/base_ui.h"

namespace game {

/// The registry of the current scene's panels, keyed by the panel's resource path. A panel is
/// in the pool exactly while it belongs to the current scene; one destroyed with its scene
/// counts as gone.
class UIPanelManager : public NoramlInstanceExample<UIPanelManager> {
public:
    /// Loads, pools and initialises the panel unless its path is pooled already; neither shows
    /// nor hides it.
    void addUIPanelInCuretnSceneAndInit(const std::string& uiPanelName);
    /// Shows the pooled panel, or loads, initialises, shows and pools it. None when it cannot
    /// be loaded.
    engine::Ref<BaseUI> ShownPanel(const std::string& uipanelName);
    /// `Show()` first, then the item variant, on the same panel.
    engine::Ref<BaseUI> ShownPanel(const std::string& uipanelName, const std::string& showItemName);
    void HideUIPanel(const std::string& uipanelName);
    void HideUIPanel(const engine::Ref<BaseUI>& baseUI);
    void HideUIPanel(const std::string& uipanelName, std::function<void()> callback);
    void HideUIPanel(const engine::Ref<BaseUI>& baseUI, std::function<void()> callback);
    /// An instance of the template at the path under the scene's "Canvas", at its origin; none
    /// (logged) without a canvas, a template or a `BaseUI` on it. A path with no template is
    /// logged the first time only. Leaves the pool alone.
    engine::Ref<BaseUI> LoadUIPanel(const std::string& uipanelName);
    /// `Hide()` on every pooled panel, in the order they were pooled.
    void HideAllPanel();
    /// `UpDate()` on every pooled panel, in the order they were pooled: the interface's refresh.
    void UpdatePanel();
    /// The pooled panel or none; never loads.
    engine::Ref<BaseUI> GetBaseUI(const std::string& uipanelName);
    /// `Clear()` on every pooled panel, then forgets them all; the objects go with their scene.
    void ClearUIPool();

    // Pooled panels in the order they were added; a panel's path is its key.
    std::vector<std::pair<std::string, engine::Ref<BaseUI>>> uipanelPool;
    /// The paths already found to have no template, for the whole run: many panels are
    /// asked for before their templates exist, and one line each is enough.
    std::set<std::string, std::less<>> missingTemplates;

private:
    // Drops the entries whose panel was destroyed.
    void Prune();
    engine::Ref<BaseUI> Pooled(const std::string& uipanelName);
    bool IsPooled(const engine::Ref<BaseUI>& baseUI);
    // The living pooled panels, taken before a pass so that a panel changing the pool
    // meanwhile cannot break it.
    std::vector<engine::Ref<BaseUI>> Snapshot();
};

}  // namespace game
