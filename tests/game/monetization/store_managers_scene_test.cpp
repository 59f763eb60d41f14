#include <gtest/gtest.h>

#include "engine/api.h"
#include "game/foundation/prefab_path.h"
#include "game/monetization/purchase_manager.h"
#include "game/monetization/zyr_managr.h"
#include "services/store/simulated_store.h"
#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

class StoreManagersSceneTest : public GameFixture {
protected:
    StoreManagersSceneTest() { engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR); }
};

TEST_F(StoreManagersSceneTest, TheStartSceneMakesThemOnceAndTheyOutliveIt) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(PrefabPath::SCENE_MENU));
    engine.Run(3);
    engine::Ref<ZyrManagr> zyr = ZyrManagr::Instance();
    engine::Ref<PurchaseManager> platform = PurchaseManager::Instance();
    ASSERT_TRUE(zyr);
    ASSERT_TRUE(platform);
    EXPECT_EQ(&zyr->gameObject(), &platform->gameObject());
    EXPECT_TRUE(zyr->store().initialized());
    EXPECT_TRUE(PurchaseManager::isInited);

    // The game's products are the store's catalogue, gem for gem.
    auto& catalogue = dynamic_cast<services::SimulatedStore&>(zyr->store()).products();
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

}  // namespace
}  // namespace game::testing
