#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/api.h"
#include "game/flow/data_manager.h"
#include "game/flow/player_data.h"
#include "game/foundation/prefab_path.h"
#include "game/monetization/pruchase_scusse.h"
#include "game/monetization/purchase_manager.h"
#include "game/monetization/zyr_managr.h"
#include "game/ui/ui_panel_manager.h"
#include "services/store/simulated_store.h"
#include "tests/game/game_fixture.h"

namespace game::testing {

/// The store's managers on one object, as the start scene has them, over the real simulated
/// stores; a "Canvas" with stand-in gem shop and reward panels.
class PurchaseTest : public GameFixture {
protected:
    /// The shipped products list.
    static std::vector<Products> ShippedProducts() {
        return {{"301", 0, 100}, {"302", 0, 550}, {"303", 0, 1200}, {"304", 0, 2500}};
    }

    PurchaseTest() {
        engine::Resources::SetRoot(ZOOPOP_TEST_CONTENT_DIR "/game/monetization");
        engine::Screen::SetSize(1080, 1920);
        engine::CreateGameObject("Canvas")->AddComponent<engine::Canvas>();
    }
    ~PurchaseTest() override { engine::Screen::SetSize(540, 960); }

    /// Makes the managers; `before` runs on their stores before they start.
    void MakeManagers() {
        engine::GameObject* object = engine::CreateGameObject("StoreManagers");
        zyr = object->AddComponent<ZyrManagr>();
        platform = object->AddComponent<PurchaseManager>();
        platform->products = ShippedProducts();
    }
    /// Makes the managers and runs until both stores are ready.
    void Ready() {
        MakeManagers();
        Frames(2);
        ASSERT_TRUE(zyr->store().initialized());
        ASSERT_TRUE(PurchaseManager::isInited);
    }

    static services::SimulatedStore& Simulation(services::Store& store) {
        return dynamic_cast<services::SimulatedStore&>(store);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
    }

    /// The gem shop open, as when the player chose an item.
    void OpenShop() {
        ASSERT_TRUE(UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_GEMSHOP));
    }
    static bool Shown(const char* panel) {
        engine::Ref<BaseUI> p = UIPanelManager::Instance()->GetBaseUI(panel);
        return p && p->gameObject().activeSelf();
    }
    static int Gems() { return DataManager::Instance()->gems(); }
    /// The gems as the store holds them.
    static int StoredGems() {
        return engine::Engine::current().settings().GetInt(std::string(PlayerData::kGemsKey),
                                                           PlayerData::kDefaultGems);
    }

    engine::Ref<ZyrManagr> zyr;
    engine::Ref<PurchaseManager> platform;
};

}  // namespace game::testing
