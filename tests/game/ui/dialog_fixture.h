#pragma once

#include <string>

#include "engine/api.h"
#include "game/flow/data_manager.h"
#include "game/flow/game_event.h"
#include "game/flow/game_manager.h"
#include "game/flow/load_scene_manager.h"
#include "game/flow/map_scene.h"
#include "game/foundation/prefab_path.h"
#include "game/monetization/kelvo_ads_manager.h"
#include "game/monetization/purchase_manager.h"
#include "game/monetization/zyr_managr.h"
#include "services/adverts/desktop_adverts.h"
#include "services/store/simulated_store.h"
#include "tests/game/ui/shipped_panels_fixture.h"

namespace game::testing {

/// The shipped dialogs over the real persistent objects of the start scene: the game state, the
/// game manager with its scene loader, the store managers over the simulated stores and the
/// advert manager over the desktop adverts, all started.
class DialogTest : public ShippedPanelTest {
protected:
    /// A rewarded video of the desktop service runs this long; a little more lets its answer in.
    static constexpr float kWatch = 5.2f;

    DialogTest() {
        engine::GameObject* kept = engine::CreateGameObject("Kept");
        events = kept->AddComponent<GameEvent>();
        manager = kept->AddComponent<GameManager>();
        kept->AddComponent<LoadSceneManager>();
        engine::GameObject* stores = engine::CreateGameObject("StoreManagers");
        zyr = stores->AddComponent<ZyrManagr>();
        products = stores->AddComponent<PurchaseManager>();
        products->products = {{"301", 0, 100}, {"302", 0, 550}, {"303", 0, 1200}, {"304", 0, 2500}};
        const engine::Template adverts{"test/adverts", nlohmann::json::parse(R"({
            "name": "KelvoAdsManager",
            "components": [
                { "type": "DesktopAdverts" },
                { "type": "KelvoAdsManager", "_androidgameId": "1000002" }
            ]})")};
        engine::Ref<engine::GameObject> o = engine::Instantiate(adverts);
        advertService = o->GetComponent<services::DesktopAdverts>();
        // The objects start, the stores come up and the first video loads.
        for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);
        logs.Clear();
    }

    /// Pools the panel as the game scene does, hidden; none when it cannot be loaded.
    engine::Ref<BaseUI> Add(const char* path) {
        Panels().addUIPanelInCuretnSceneAndInit(path);
        engine::Ref<BaseUI> panel = Panels().GetBaseUI(path);
        if (panel) panel->Hide();
        return panel;
    }
    static bool Shown(const char* path) {
        engine::Ref<BaseUI> panel = UIPanelManager::Instance()->GetBaseUI(path);
        return panel && panel->gameObject().activeSelf();
    }
    /// The player touches the panel's child at `path`.
    void Press(BaseUI& panel, const std::string& path) { Tap(Child(panel, path)); }
    /// The text of the panel's child at `path`.
    static std::string TextOf(BaseUI& panel, const std::string& path) {
        engine::Transform* t = panel.transform().Find(path);
        engine::Text* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text at " + path + ">";
    }
    /// True once a scene change to the map has begun.
    bool AskedForMap() const {
        return manager && dynamic_cast<MapScene*>(manager->currentScene.get()) != nullptr;
    }
    static DataManager& Data() { return *DataManager::Instance(); }
    static services::SimulatedStore& Store(ZyrManagr& path) {
        return dynamic_cast<services::SimulatedStore&>(path.store());
    }
    /// The video overlay closed by the player before its end.
    void CloseVideoEarly() {
        engine.RunFor(1.0f);
        ASSERT_TRUE(advertService->overlay());
        engine::Transform* close = advertService->overlay()->transform().Find("btn_close");
        ASSERT_NE(close, nullptr);
        testing_support::TapElement(engine, close->gameObject());
        engine.Step(1.0f / 60);
        ASSERT_FALSE(advertService->overlay());
    }

    engine::Ref<GameEvent> events;
    engine::Ref<GameManager> manager;
    engine::Ref<ZyrManagr> zyr;
    engine::Ref<PurchaseManager> products;
    services::DesktopAdverts* advertService = nullptr;
};

}  // namespace game::testing
