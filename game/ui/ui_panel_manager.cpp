/*
 * Keeps the scene's panels in an ordered list of path and reference pairs, and passes show, hide,
 * refresh and clear calls on to them. Lookups and passes drop destroyed panels first, so such a
 * panel counts as absent and its path can be loaded again. LoadUIPanel() only creates an instance;
 * its callers in this class decide when to initialise and pool it.
 */
#include "game/ui/ui_panel_manager.h"

#include <algorithm>

#include "game/foundation/loader.h"

namespace game {

void UIPanelManager::Prune() {
    // Erasing keeps the order of the remaining entries, which the passes over the pool rely on.
    std::erase_if(uipanelPool, [](const auto& entry) { return !entry.second; });
}

engine::Ref<BaseUI> UIPanelManager::Pooled(const std::string& uipanelName) {
    Prune();
    for (auto& [path, panel] : uipanelPool)
        if (path == uipanelName) return panel;
    return nullptr;
}

bool UIPanelManager::IsPooled(const engine::Ref<BaseUI>& baseUI) {
    if (!baseUI) return false;
    Prune();
    return std::any_of(uipanelPool.begin(), uipanelPool.end(),
                       [&](const auto& entry) { return entry.second == baseUI; });
}

std::vector<engine::Ref<BaseUI>> UIPanelManager::Snapshot() {
    Prune();
    std::vector<engine::Ref<BaseUI>> panels;
    panels.reserve(uipanelPool.size());
    for (auto& entry : uipanelPool) panels.push_back(entry.second);
    return panels;
}

void UIPanelManager::addUIPanelInCuretnSceneAndInit(const std::string& uiPanelName) {
    if (Pooled(uiPanelName)) return;
    engine::Ref<BaseUI> panel = LoadUIPanel(uiPanelName);
    if (!panel) return;
    // Pooled before Init(), so a lookup of this path made during Init() finds the panel.
    uipanelPool.emplace_back(uiPanelName, panel);
    panel->Init();
}

// A new panel enters the pool only after Init() and Show(). The pool is asked a second time at
// that point because either call may have added the same path, and Pooled() returns the first
// match, so a second entry under that key would not be found.
engine::Ref<BaseUI> UIPanelManager::ShownPanel(const std::string& uipanelName) {
    if (engine::Ref<BaseUI> pooled = Pooled(uipanelName)) {
        pooled->Show();
        return pooled;
    }
    engine::Ref<BaseUI> panel = LoadUIPanel(uipanelName);
    if (!panel) return nullptr;
    panel->Init();
    if (panel) panel->Show();
    // Init or Show may have destroyed it; a dead panel is not pooled.
    if (panel && !Pooled(uipanelName)) uipanelPool.emplace_back(uipanelName, panel);
    return panel;
}

engine::Ref<BaseUI> UIPanelManager::ShownPanel(const std::string& uipanelName,
                                               const std::string& showItemName) {
    engine::Ref<BaseUI> panel = ShownPanel(uipanelName);
    if (panel) panel->Show(showItemName);
    return panel;
}

void UIPanelManager::HideUIPanel(const std::string& uipanelName) {
    if (engine::Ref<BaseUI> panel = Pooled(uipanelName))
        panel->Hide();
    else
        engine::Log::Error(uipanelName + "不存在对应的uipanel");
}

// A null reference fails IsPooled() and is logged as "null"; it is not dereferenced.
void UIPanelManager::HideUIPanel(const engine::Ref<BaseUI>& baseUI) {
    if (IsPooled(baseUI))
        baseUI->Hide();
    else
        engine::Log::Error((baseUI ? baseUI->name() : std::string("null")) + "不存在对应的uipanel");
}

void UIPanelManager::HideUIPanel(const std::string& uipanelName, std::function<void()> callback) {
    if (engine::Ref<BaseUI> panel = Pooled(uipanelName))
        panel->Hide(std::move(callback));
    else
        engine::Log::Error(uipanelName + "不存在对应的uipanel");
}

void UIPanelManager::HideUIPanel(const engine::Ref<BaseUI>& baseUI,
                                 std::function<void()> callback) {
    if (IsPooled(baseUI))
        baseUI->Hide(std::move(callback));
    else
        engine::Log::Error((baseUI ? baseUI->name() : std::string("null")) + "不存在对应的uipanel");
}

engine::Ref<BaseUI> UIPanelManager::LoadUIPanel(const std::string& uipanelName) {
    engine::GameObject* canvas = engine::FindByName("Canvas");
    if (!canvas) {
        engine::Log::Error("LoadUIPanel: no \"Canvas\" in the scene for " + uipanelName);
        return nullptr;
    }
    if (engine::Resources::IsSafePath(uipanelName) &&
        engine::Resources::FindFile(typeid(engine::Template), uipanelName).empty()) {
        // The second member of insert()'s result is true only when the path was not in the set
        // yet, which limits the message to one per path.
        if (missingTemplates.insert(uipanelName).second)
            engine::Log::Error("LoadUIPanel: no panel template at " + uipanelName +
                               "; the panel is skipped");
        return nullptr;
    }
    engine::Ref<engine::GameObject> instance =
        Loader::InstantilGameObject(uipanelName, &canvas->transform(), {0, 0, 0});
    if (!instance) return nullptr;
    engine::Ref<BaseUI> panel = instance->GetComponent<BaseUI>();
    if (!panel) engine::Log::Error(uipanelName + "上没有添加 baseUI脚本");
    return panel;
}

// The pass runs over a copy of the pool, yet each reference is tested again because hiding one
// panel may destroy another further along.
void UIPanelManager::HideAllPanel() {
    for (auto& panel : Snapshot())
        if (panel) panel->Hide();
}

// A panel pooled during this pass is not in the copy and waits for the next refresh.
void UIPanelManager::UpdatePanel() {
    for (auto& panel : Snapshot())
        if (panel) panel->UpDate();
}

engine::Ref<BaseUI> UIPanelManager::GetBaseUI(const std::string& uipanelName) {
    return Pooled(uipanelName);
}

// The pool is emptied after the pass, so panels can still be looked up while they clear. Whatever
// a panel adds to the pool during its Clear() is dropped as well, without a Clear() of its own.
void UIPanelManager::ClearUIPool() {
    Prune();
    if (uipanelPool.empty()) {
        engine::Log::Info("当前场景没有uipanel，无需清理");
        return;
    }
    for (auto& panel : Snapshot())
        if (panel) panel->Clear();
    uipanelPool.clear();
}

}  // namespace game
