/*
 * Puts one shipped level button through a series of star counts and checks after each which stars
 * are active and which sprite each one holds. The fixture builds the button and finds its
 * MapLevelStars, and the test calls ShowStars directly without stepping the engine.
 */
#include "game/map/map_level_stars.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

using engine::LogLevel;

class MapLevelStarsTest : public GameFixture {
protected:
    // A missing template or button leaves `stars` null, which the test asserts on before using it.
    MapLevelStarsTest() {
        engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR);
        auto shipped = engine::Resources::Load<engine::Template>("Prefabs/Map/LevelButton");
        if (!shipped) return;
        engine::Template named = *shipped;
        named.root["name"] = "Level4";
        button = engine::Instantiate(named);
        if (button) stars = button->GetComponentInChildren<MapLevelStars>(true);
    }

    // Takes a place from 0 to 2, while the object names count from 1: Star(0) is "Stars/Star1".
    // Null when the button has no such child.
    engine::GameObject* Star(int i) const {
        const std::array<const char*, 3> names = {"Stars/Star1", "Stars/Star2", "Stars/Star3"};
        engine::Transform* t = button->transform().Find(names[static_cast<size_t>(i)]);
        return t ? &t->gameObject() : nullptr;
    }

    engine::Ref<engine::GameObject> button;
    MapLevelStars* stars = nullptr;
};

TEST_F(MapLevelStarsTest, EachStarIsShownOnceTheCountPassesItsPlace) {
    ASSERT_NE(stars, nullptr);
    // Drawn by nothing until the stars are shown.
    for (int i = 0; i < 3; ++i) Star(i)->GetComponent<engine::SpriteRenderer>()->sprite = nullptr;
    struct Case {
        int count;
        std::array<bool, 3> shown;
    };
    // A star shows when the count is greater than its place: with 2, places 0 and 1 show and place
    // 2 stays hidden. The same button serves all the cases, so going from 3 back to 1 checks that
    // stars already shown are hidden again.
    for (const Case& c : {Case{0, {false, false, false}}, Case{1, {true, false, false}},
                          Case{2, {true, true, false}}, Case{3, {true, true, true}},
                          Case{1, {true, false, false}}}) {
        stars->ShowStars(c.count);
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* star = Star(i);
            ASSERT_NE(star, nullptr);
            EXPECT_EQ(star->activeSelf(), c.shown[static_cast<size_t>(i)])
                << c.count << " stars, star " << i + 1;
            // The sprite of its place, loaded by path, whether it shows or not.
            const std::string path = "Sprites/UISprite/star_" + std::to_string(i + 1);
            EXPECT_EQ(MapLevelStars::SpritePath(i), path);
            auto* renderer = star->GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(renderer, nullptr);
            // The sprites were cleared once before the loop, so the first case, count 0, proves
            // that hidden stars are given theirs too.
            ASSERT_TRUE(renderer->sprite) << path;
            EXPECT_EQ(renderer->sprite, engine::Resources::Load<engine::Sprite>(path)) << path;
        }
    }
    EXPECT_EQ(Count(LogLevel::Error, ""), 0);
}

}  // namespace
}  // namespace game::testing
