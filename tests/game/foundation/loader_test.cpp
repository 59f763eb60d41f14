/*
 * Drives the static Loader from a resource path to its result: templates, instances, plain assets,
 * sprites out of an atlas and records read from JSON. A failing call yields an empty result and
 * writes error lines, which the tests count in the fixture's log by their wording. The probe
 * assets have fixed names, sizes and positions that the expectations repeat, so asset and test
 * have to change together.
 */
#include "game/foundation/loader.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/game_fixture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::Vector3;

struct Record {
    std::string name;
    int score = 0;
};
// Generates the JSON conversions outside the struct. Reading throws when a listed key is missing
// or a value has the wrong type, so a text can be valid JSON and still not fit Record.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, name, score)

class LoaderTest : public testing::GameFixture {};

TEST_F(LoaderTest, LoadPrefabGivesTheTemplateWithoutMakingAnInstance) {
    auto prefab = Loader::LoadPrefab("Objects/probe");
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->name(), "probe");
    EXPECT_EQ(LivingObjects(), 0u);
    EXPECT_TRUE(logs.lines().empty());
}

// One row of the table below. An empty name and an unusable template are told apart by wording
// alone, so a row holds both the line that must appear and a piece of the other failure's line.
struct BadPrefab {
    const char* name;
    const char* expected;  // the whole error line
    const char* absent;    // a text that must not be logged
};

// LoaderTest already brings in gtest's Test class, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class LoaderBadPrefabTest : public LoaderTest, public ::testing::WithParamInterface<BadPrefab> {};

TEST_P(LoaderBadPrefabTest, LogsTheRightErrorAndYieldsNone) {
    const BadPrefab& c = GetParam();
    EXPECT_FALSE(Loader::LoadPrefab(c.name));
    EXPECT_EQ(Count(LogLevel::Error, c.expected), 1);
    EXPECT_EQ(Count(LogLevel::Error, c.absent), 0);
    // Every path that instantiates fails the same way and creates nothing.
    logs.Clear();
    EXPECT_FALSE(Loader::InstantilGameObject(c.name));
    EXPECT_FALSE(Loader::InstantilGameObject(c.name, nullptr, Vector3(1, 1, 0)));
    // The log was cleared above, so these are the two instantiating calls with one line each.
    EXPECT_EQ(Count(LogLevel::Error, c.expected), 2);
    EXPECT_EQ(LivingObjects(), 0u);
}

// The lambda at the end picks the test name by the row's position, so moving a row changes which
// name it gets. Each index above 1 gives Unparsable, and gtest refuses duplicate names, so a
// fourth row needs a branch of its own.
INSTANTIATE_TEST_SUITE_P(
    Names, LoaderBadPrefabTest,
    ::testing::Values(
        BadPrefab{"", "需要加载的prefab 名字错误，清检查：", "需要加载的prefab 不存在"},
        BadPrefab{"Objects/missing", "需要加载的prefab 不存在，清检查：Objects/missing",
                  "名字错误"},
        // A template that does not parse is as good as missing.
        BadPrefab{"Objects/broken", "需要加载的prefab 不存在，清检查：Objects/broken", "名字错误"}),
    [](const ::testing::TestParamInfo<BadPrefab>& info) {
        // Names from the index: braces inside a macro argument would split it.
        return std::string(info.index == 0   ? "EmptyName"
                           : info.index == 1 ? "Missing"
                                             : "Unparsable");
    });

// With no position passed, the template's own (1, 2, 0) stands. The overload that takes a position
// replaces it, as the next test shows.
TEST_F(LoaderTest, InstanceFromPathSitsWhereTheTemplateSaysAtTheRoot) {
    auto go = Loader::InstantilGameObject("Objects/probe");
    ASSERT_TRUE(go);
    EXPECT_EQ(go->name(), "probe(Clone)");
    EXPECT_EQ(go->transform().parent(), nullptr);
    EXPECT_EQ(go->transform().position(), Vector3(1, 2, 0));
}

TEST_F(LoaderTest, InstanceUnderParentTakesPosAsLocalPosition) {
    engine::GameObject* parent = engine::CreateGameObject("parent");
    parent->transform().setPosition(Vector3(10, 0, 0));

    auto child =
        Loader::InstantilGameObject("Objects/probe", &parent->transform(), Vector3(1, 1, 0));
    ASSERT_TRUE(child);
    EXPECT_EQ(child->transform().parent(), &parent->transform());
    EXPECT_EQ(child->transform().localPosition(), Vector3(1, 1, 0));
    // World position is parent plus local: (10, 0, 0) + (1, 1, 0) = (11, 1, 0). Taken as a world
    // position, the argument would have left the child at (1, 1, 0).
    EXPECT_EQ(child->transform().position(), Vector3(11, 1, 0));

    // Without a parent, local and world position are the same, so the argument is also the world
    // position and overrides the template's (1, 2, 0).
    auto atRoot = Loader::InstantilGameObject("Objects/probe", nullptr, Vector3(3, 4, 0));
    ASSERT_TRUE(atRoot);
    EXPECT_EQ(atRoot->transform().parent(), nullptr);
    EXPECT_EQ(atRoot->transform().position(), Vector3(3, 4, 0));
}

TEST_F(LoaderTest, InstanceFromAHeldTemplate) {
    auto prefab = Loader::LoadPrefab("Objects/probe");
    auto a = Loader::InstantilGameObject(prefab);
    auto b = Loader::InstantilGameObject(prefab);
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a == b);

    // A null template has no path to report; the error line carries the method's name instead.
    EXPECT_FALSE(Loader::InstantilGameObject(std::shared_ptr<engine::Template>()));
    EXPECT_EQ(Count(LogLevel::Error, "InstantilGameObject"), 1);
}

TEST_F(LoaderTest, LoadsEveryOtherKindByPath) {
    auto clip = Loader::GetAudioClip("sound/probe");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "probe");
    EXPECT_GT(clip->length, 0.0f);

    auto text = Loader::GetTextAsset("data/record");
    ASSERT_TRUE(text);
    EXPECT_NE(text->text.find("bear"), std::string::npos);

    auto sprite = Loader::GetSprite("Sprites/probe");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->pixelSize, engine::Vector2(40, 40));

    // The atlas is asked for through the generic call with its type spelled out, where the kinds
    // above use a getter each.
    EXPECT_TRUE(Loader::loaderResource<engine::SpriteAtlas>("Sprites/probe_atlas"));
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(LoaderTest, MissingAssetsLogTheirKindAndPath) {
    EXPECT_FALSE(Loader::GetAudioClip("sound/missing"));
    EXPECT_FALSE(Loader::GetTextAsset("level/999"));
    EXPECT_FALSE(Loader::GetSprite("Sprites/missing"));
    EXPECT_FALSE(Loader::loaderResource<engine::SpriteAtlas>("Sprites/none"));
    // A template asked for as a plain resource uses the same wording.
    EXPECT_FALSE(Loader::loaderResource<engine::Template>("Objects/missing"));

    EXPECT_EQ(Count(LogLevel::Error, "加载AudioClip资源失败，路径为：sound/missing"), 1);
    EXPECT_EQ(Count(LogLevel::Error, "加载TextAsset资源失败，路径为：level/999"), 1);
    EXPECT_EQ(Count(LogLevel::Error, "加载Sprite资源失败，路径为：Sprites/missing"), 1);
    EXPECT_EQ(Count(LogLevel::Error, "加载SpriteAtlas资源失败，路径为：Sprites/none"), 1);
    // The wording says GameObject although the type asked for is engine::Template, so the kind in
    // the message is not simply the C++ type name.
    EXPECT_EQ(Count(LogLevel::Error, "加载GameObject资源失败，路径为：Objects/missing"), 1);
}

TEST_F(LoaderTest, SpriteFromAtlasByName) {
    auto star = Loader::GetSprite("Sprites/probe_atlas", "star");
    ASSERT_TRUE(star);
    // The atlas entry is called star while the sprite behind it is named probe, so the lookup goes
    // by the entry's name and not by the sprite's.
    EXPECT_EQ(star->name, "probe");
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(LoaderTest, SpriteFromAMissingAtlasLogsTheAtlas) {
    EXPECT_FALSE(Loader::GetSprite("Sprites/none", "star"));
    EXPECT_EQ(Count(LogLevel::Error, "加载SpriteAtlas资源失败，路径为：Sprites/none"), 1);
    // Two lines for one failure: the asset load reports the path first, then the sprite lookup
    // reports the atlas it could not get. It stops there, so no line about the sprite follows.
    EXPECT_EQ(Count(LogLevel::Error, "加载图集失败：Sprites/none"), 1);
    EXPECT_EQ(Count(LogLevel::Error, "加载精灵失败"), 0);
}

TEST_F(LoaderTest, SpriteMissingFromTheAtlasLogsItsName) {
    EXPECT_FALSE(Loader::GetSprite("Sprites/probe_atlas", "moon"));
    // Listed in the atlas, but its image is missing.
    EXPECT_FALSE(Loader::GetSprite("Sprites/probe_atlas", "ghost"));
    EXPECT_EQ(Count(LogLevel::Error, "加载精灵失败，清检查：moon"), 1);
    EXPECT_EQ(Count(LogLevel::Error, "加载精灵失败，清检查：ghost"), 1);
    // The atlas itself was found both times, so only the sprite step reports, once for an unknown
    // entry and once for an entry without an image.
    EXPECT_EQ(Count(LogLevel::Error, "加载图集失败"), 0);
}

TEST_F(LoaderTest, GetJsonReadsTheWholeTextIntoTheType) {
    std::optional<Record> record = Loader::GetJson<Record>("data/record");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->name, "bear");
    EXPECT_EQ(record->score, 40);
}

TEST_F(LoaderTest, GetJsonYieldsNoneOnAMissingOrBadText) {
    EXPECT_FALSE(Loader::GetJson<Record>("data/missing"));
    // The text load reports this one in its usual wording; the bad texts below are reported under
    // GetJson's own name.
    EXPECT_EQ(Count(LogLevel::Error, "加载TextAsset资源失败，路径为：data/missing"), 1);

    for (const char* path : {"data/broken", "data/wrong_shape"}) {
        // Cleared on each round so that the count of 1 belongs to this path alone.
        logs.Clear();
        EXPECT_FALSE(Loader::GetJson<Record>(path)) << path;
        EXPECT_EQ(Count(LogLevel::Error, std::string("GetJson: ") + path), 1) << path;
    }
}

}  // namespace
}  // namespace game
