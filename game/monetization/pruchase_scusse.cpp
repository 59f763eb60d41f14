/*
 * Turns a store's answer into gems and panel changes. OnPruchaseCallBack passes a success to
 * Grant, which looks the product up in PurchaseManager's list and adds its gems through
 * DataManager.
 */
#include "game/monetization/pruchase_scusse.h"

#include "engine/core/log.h"
#include "game/flow/data_manager.h"
#include "game/foundation/prefab_path.h"
#include "game/monetization/purchase_manager.h"
#include "game/ui/ui_panel_manager.h"

namespace game {

bool PruchaseScusse::Grant(const std::string& produtID) {
    engine::Ref<PurchaseManager> manager = PurchaseManager::Instance();
    // Without a manager the index is -1 too, so both cases end in the same refusal.
    const int index = manager ? manager->getPruducessIndex(produtID) : -1;
    if (index < 0) {
        engine::Log::Error("给出的productID不存在，：" + produtID);
        return false;
    }
    DataManager::Instance()->AddGems(manager->products[static_cast<size_t>(index)].productNumber);
    return true;
}

// The reward panel opens before the shop is hidden. A failed purchase closes the shop as well and
// shows no panel.
void PruchaseScusse::OnPruchaseCallBack(bool result, const std::string& produtID) {
    if (result) {
        // An unknown product is no purchase the player can see: no reward, the shop stays.
        if (!Grant(produtID)) return;
        UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_REWARD, "0");
        engine::Log::Info("购买成功");
    } else {
        engine::Log::Info("购买失败");
    }
    UIPanelManager::Instance()->HideUIPanel(PrefabPath::UIPANEL_GEMSHOP);
}

}  // namespace game
