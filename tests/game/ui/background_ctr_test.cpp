/*
 * Checks how a background chooses its picture from the stored level, and how a cover sprite is
 * sized to fill the camera's view. The picture tests build the object switched off, store a level
 * in DataManager and then switch it on, because the choice is made on enabling. Pictures are told
 * apart by name alone. The cover test changes the screen size instead and steps one frame before
 * it measures.
 */
#include "game/ui/background_ctr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/flow/data_manager.h"
#include "tests/game/game_fixture.h"

namespace game {
namespace {

// A hundred pixels make one world unit, so the default picture is 1 x 1 and one of 1200 pixels is
// 12 x 12.
std::shared_ptr<engine::Sprite> Picture(const std::string& name,
                                        engine::Vector2 pixels = {100, 100}) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->pixelSize = pixels;
    return sprite;
}

class BackgroundCtrTest : public testing::GameFixture {
protected:
    BackgroundCtrTest() { DataManager::Instance()->Init(); }

    /// A background object with an image showing "scene", and three pictures, switched off.
    engine::GameObject& MakeBackground() {
        engine::GameObject* object = engine::CreateGameObject("Background");
        // Switching it off before the components are added keeps the choice from running until the
        // pictures and the level are set.
        object->SetActive(false);
        object->AddComponent<engine::RectTransform>();
        object->AddComponent<engine::Image>()->sprite = scenePicture;
        object->AddComponent<BackgroundCtr>()->pictures = {Picture("first"), Picture("second"),
                                                           Picture("third")};
        return *object;
    }
    static std::string Shown(engine::GameObject& object) {
        auto& sprite = object.GetComponent<engine::Image>()->sprite;
        return sprite ? sprite->name : "none";
    }

    std::shared_ptr<engine::Sprite> scenePicture = Picture("scene");
};

TEST_F(BackgroundCtrTest, OnePicturePerBlockOfTwentyLevels) {
    struct Case {
        int level;
        std::string shown;
    };
    engine::GameObject& background = MakeBackground();
    // One object serves all cases, so their order matters: 61 and 500 show "third" only because 60
    // put it there. The pairs 20/21 and 40/41 pin the edges of the blocks.
    for (const Case& c : {Case{0, "first"}, Case{1, "first"}, Case{20, "first"}, Case{21, "second"},
                          Case{40, "second"}, Case{41, "third"}, Case{60, "third"},
                          // Past the pictures the image keeps what it shows.
                          Case{61, "third"}, Case{500, "third"},
                          // A negative stored level shows the first picture.
                          Case{-1, "first"}, Case{-40, "first"}, Case{-1000, "first"}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        DataManager::Instance()->setCurrentLevel(c.level);
        // Each time it is enabled it looks again.
        background.SetActive(true);
        EXPECT_EQ(Shown(background), c.shown);
        // It must go off again, or the next SetActive(true) would change nothing and the new level
        // would not be looked at.
        background.SetActive(false);
    }
}

TEST_F(BackgroundCtrTest, PastTheLastPictureTheScenesOwnStays) {
    engine::GameObject& background = MakeBackground();
    DataManager::Instance()->setCurrentLevel(61);
    background.SetActive(true);
    EXPECT_EQ(Shown(background), "scene");
    // Three pictures have indexes 0 to 2, so 3 is the first one past them and the image is left
    // alone.
    EXPECT_EQ(BackgroundIndex(61), 3);
    EXPECT_EQ(BackgroundIndex(-40), 0) << "-2.01 would index before the first picture";
}

TEST_F(BackgroundCtrTest, ASpriteBackgroundChangesItsSpriteToo) {
    engine::GameObject* object = engine::CreateGameObject("Backdrop");
    object->SetActive(false);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    object->AddComponent<BackgroundCtr>()->pictures = {Picture("first"), Picture("second")};
    // Level 25 lies in the block from 21 to 40, which takes the second picture.
    DataManager::Instance()->setCurrentLevel(25);
    object->SetActive(true);
    ASSERT_TRUE(renderer->sprite);
    EXPECT_EQ(renderer->sprite->name, "second");
}

TEST_F(BackgroundCtrTest, TheCoverFillsTheWholeViewAtEveryShape) {
    engine::GameObject* camera = engine::CreateGameObject("Main Camera");
    camera->setTag("MainCamera");
    // The camera stands away from the origin, so the position checks below fail unless the cover
    // moves to it.
    camera->transform().setPosition({1, 2, -10});
    // The orthographic size is half the view's height, so the view is 10 units high at every
    // shape.
    camera->AddComponent<engine::Camera>()->orthographicSize = 5;
    engine::GameObject* object = engine::CreateGameObject("Backdrop");
    // A 12 x 12 unit picture.
    object->AddComponent<engine::SpriteRenderer>()->sprite = Picture("square", {1200, 1200});
    object->AddComponent<BackgroundCover>();
    struct Case {
        int width, height;
        float scale;
    };
    // Tall screens are covered by the height (10 units), wide ones by the width; 2% more
    // keeps the picture's soft edge off screen.
    for (const Case& c : {Case{540, 960, 10 / 12.0f}, Case{768, 1024, 10 / 12.0f},
                          Case{1920, 1080, 10 * 1920 / 1080.0f / 12}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        // The cover follows a new screen size on a frame, so one has to pass before measuring.
        engine.Step(1.0f / 60);
        const engine::Vector2 size = object->GetComponent<engine::SpriteRenderer>()->size();
        EXPECT_NEAR(size.x, 12 * c.scale * 1.02f, 1e-4f);
        EXPECT_NEAR(size.y, 12 * c.scale * 1.02f, 1e-4f);
        // The small allowance absorbs float rounding; the cover may be larger than the view but
        // not smaller.
        EXPECT_GE(size.x + 1e-4f, 10.0f * c.width / c.height);
        EXPECT_GE(size.y + 1e-4f, 10.0f);
        EXPECT_EQ(object->transform().position().x, 1);
        EXPECT_EQ(object->transform().position().y, 2);
    }
}

}  // namespace
}  // namespace game
