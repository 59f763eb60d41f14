/*
 * Checks the store managers as the shipped menu scene makes them, not as a fixture builds them. A
 * scene is loaded and then run for three frames, which gives the managers time to start and the
 * stores time to initialise. The same instances must still serve after the change to the game
 * scene, and a purchase begun in the menu must be answered there. That answer comes from a tap on
 * the store's dialog, so the dialog's place above the game counts too.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/api.h"
#include "game/flow/data_manager.h"
#include "game/foundation/prefab_path.h"
#include "game/monetization/pruchase_scusse.h"
#include "game/monetization/purchase_manager.h"
#include "game/monetization/zyr_managr.h"
#include "services/store/simulated_store.h"
#include "tests/game/game_fixture.h"
#include "tests/support/tap_element.h"

namespace game::testing {
namespace {

class StoreManagersSceneTest : public GameFixture {
protected:
    StoreManagersSceneTest() { engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR); }

    /// A touch pressed and released on the centre of that object, a frame each.
    void Tap(engine::GameObject& target) { testing_support::TapElement(engine, target); }
};

TEST_F(StoreManagersSceneTest, TheStartSceneMakesThemOnceAndTheyOutliveIt) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(PrefabPath::SCENE_MENU));
    engine.Run(3);
    engine::Ref<ZyrManagr> zyr = ZyrManagr::Instance();
    engine::Ref<PurchaseManager> platform = PurchaseManager::Instance();
    ASSERT_TRUE(zyr);
    ASSERT_TRUE(platform);
    // Both managers sit on one object, so keeping that object across scenes keeps both.
    EXPECT_EQ(&zyr->gameObject(), &platform->gameObject());
    EXPECT_TRUE(zyr->store().initialized());
    EXPECT_TRUE(PurchaseManager::isInited);

    // The game's products are the store's catalogue, gem for gem.
    auto& catalogue = dynamic_cast<services::SimulatedStore&>(zyr->store()).products();
    // The sizes must agree before the loop, which uses one index for both lists and so also
    // requires the same order.
    ASSERT_EQ(platform->products.size(), catalogue.size());
    for (size_t i = 0; i < catalogue.size(); ++i) {
        EXPECT_EQ(platform->products[i].id, catalogue[i].id);
        EXPECT_EQ(platform->products[i].productNumber, catalogue[i].gems) << catalogue[i].id;
    }

    ASSERT_TRUE(engine::SceneManager::LoadScene(PrefabPath::SCENE_GAME));
    engine.Run(3);
    EXPECT_TRUE(zyr);
    EXPECT_EQ(ZyrManagr::Instance(), zyr);
    EXPECT_EQ(PurchaseManager::Instance(), platform);
    EXPECT_EQ(engine::FindObjectsOfType<ZyrManagr>().size(), 1u);
}

TEST_F(StoreManagersSceneTest, ADialogOpenedInOneSceneIsAnsweredInTheNext) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(PrefabPath::SCENE_MENU));
    engine.Run(3);
    engine::Ref<ZyrManagr> zyr = ZyrManagr::Instance();
    ASSERT_TRUE(zyr);
    auto& store = dynamic_cast<services::SimulatedStore&>(zyr->store());
    // The outcome is left to a tap in the dialog, so the purchase stays open through the scene
    // change.
    store.AnswerWith(services::StoreOutcome::Player, 1);
    const int before = DataManager::Instance()->gems();
    zyr->Purchase("301", std::make_shared<PruchaseScusse>());

    ASSERT_TRUE(engine::SceneManager::LoadScene(PrefabPath::SCENE_GAME));
    engine.Run(3);
    ASSERT_NE(store.dialog(), nullptr);
    auto order = engine::Engine::current().GetSystem<engine::UiSystem>()->CanvasesInDrawOrder();
    ASSERT_FALSE(order.empty());
    // The last canvas in this order is drawn on top. A dialog further down would be covered by the
    // game.
    EXPECT_EQ(&order.back()->gameObject(), store.dialog()) << "the dialog is under the game";

    engine::Transform* buy = store.dialog()->transform().Find("shade/card/btn_buy");
    ASSERT_NE(buy, nullptr);
    Tap(buy->gameObject());
    engine.Run(3);
    EXPECT_EQ(store.dialog(), nullptr);
    EXPECT_EQ(DataManager::Instance()->gems(), before + 100);
}

}  // namespace
}  // namespace game::testing
