// The line across the playfield: its height by camera size, and drawing it in from both ends.

#include <gtest/gtest.h>

#include "engine/api.h"
#include "game/board/remain_line.h"
#include "game/game_fixture.h"

namespace game::testing {
namespace {

// The size alone picks the height: 5 gives 5.8 and 6 gives 6.7, while 7.1 leaves the object where
// `Make` put it.
class RemainLineTest : public GameFixture {
protected:
    // The tagged camera has to exist before the step, because the line takes its height from it
    // when it starts. The renderer is added ahead of `RemainLine` for the same reason.
    RemainLine& Make(float cameraSize) {
        auto* camera = engine::CreateGameObject("Main Camera");
        camera->setTag("MainCamera");
        camera->AddComponent<engine::Camera>()->orthographicSize = cameraSize;
        auto* object = engine::CreateGameObject("RemainLine");
        object->transform().setPosition({1, 3, 0});
        object->AddComponent<engine::LineRenderer>();
        RemainLine* line = object->AddComponent<RemainLine>();
        engine.Step(1.0f / 60);
        return *line;
    }
};

TEST_F(RemainLineTest, ItStandsAtTheHeightOfItsCameraAndSpansTheWidth) {
    struct Case {
        float cameraSize;
        engine::Vector3 position;
    };
    for (const Case& c : {Case{5, {0, 5.8f, 0}}, Case{6, {0, 6.7f, 0}}, Case{7.1f, {1, 3, 0}}}) {
        SCOPED_TRACE(c.cameraSize);
        RemainLine& line = Make(c.cameraSize);
        EXPECT_EQ(line.transform().position(), c.position);
        ASSERT_TRUE(line.line);
        EXPECT_EQ(line.line->positions,
                  (std::vector<engine::Vector3>{{-8, c.position.y, 0}, {8, c.position.y, 0}}));
        // Both objects go, and a step follows, so that the next `Make` does not find the previous
        // case's camera.
        engine::Destroy(line.gameObject());
        engine::Destroy(*engine::FindByName("Main Camera"));
        engine.Step(1.0f / 60);
    }
}

TEST_F(RemainLineTest, UpdateDrawsItInFromBothEndsAndResetRestoresIt) {
    RemainLine& line = Make(7.1f);
    // The argument is the total shortening, shared by both ends: 4 takes the width from 16 to 12,
    // moving -8 to -6 and 8 to 6.
    line.UpdateLine(4);
    EXPECT_EQ(line.line->positions, (std::vector<engine::Vector3>{{-6, 3, 0}, {6, 3, 0}}));
    line.ResetLine();
    EXPECT_EQ(line.line->positions, (std::vector<engine::Vector3>{{-8, 3, 0}, {8, 3, 0}}));
}

}  // namespace
}  // namespace game::testing
