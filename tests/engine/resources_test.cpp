/*
 * Checks how Resources turns a path and an asset type into a loaded object, and what it does when
 * it cannot. The tests share the static state of Resources, that is its two roots and its cache,
 * so a test that changes a root puts it back before it ends. A refused or missing path gives null,
 * and later loads still work.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace engine::testing {
namespace {

class ResourcesTest : public EngineTest {};

TEST_F(ResourcesTest, UnsafePathsAreRefusedWithALogLine) {
    // "../engine/text/hello" names a real file: it is refused all the same.
    const char* refused[] = {
        "../engine/text/hello", "/abs", "/etc/passwd", "a\\b", "a/../b", "text/..", "..", "",
        "C:/text/hello"};
    for (const char* path : refused) {
        // Cleared for each path, so the line found below belongs to this path and not to an
        // earlier one.
        logs.Clear();
        EXPECT_FALSE(Resources::IsSafePath(path)) << "'" << path << "'";
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << "'" << path << "'";
        EXPECT_TRUE(logs.Contains(LogLevel::Error,
                                  "Resources: refused unsafe path '" + std::string(path) + "'"))
            << "'" << path << "'";
    }
    // Only a whole ".." step is refused: "a..b/c" has two dots inside a name, and the single dot
    // in "a/./b" stays where it is.
    const char* allowed[] = {"text/hello", "a/./b", "level/1", "Prefabs/UI/panel", "a..b/c"};
    for (const char* path : allowed) EXPECT_TRUE(Resources::IsSafePath(path)) << path;
}

TEST_F(ResourcesTest, TextLoadsByPathWithoutExtensionAndIsCached) {
    auto first = Resources::Load<TextAsset>("text/hello");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, "Hello, zoo!\n");
    EXPECT_EQ(first->name, "hello");
    EXPECT_EQ(Resources::Load<TextAsset>("text/hello"), first) << "the same asset, not a copy";

    Resources::ClearCache();
    // Only the text is compared, since a reload need not give the same object.
    auto reloaded = Resources::Load<TextAsset>("text/hello");
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->text, first->text);
}

TEST_F(ResourcesTest, AMissingPathGivesNullAndTheProgramGoesOn) {
    EXPECT_EQ(Resources::Load<TextAsset>("text/absent"), nullptr);
    EXPECT_EQ(Resources::Load<Template>("Objects/absent"), nullptr);
    // This path goes on below a file as if the file were a folder.
    EXPECT_EQ(Resources::Load<TextAsset>("text/hello/deeper"), nullptr);
    EXPECT_TRUE(Resources::FindFile(typeid(TextAsset), "text/absent").empty());
    EXPECT_TRUE(Resources::Load<TextAsset>("text/hello")) << "still working";
}

TEST_F(ResourcesTest, EachKindFindsItsOwnFile) {
    auto box = Resources::Load<Template>("Objects/box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->name(), "box");
    EXPECT_EQ(box->path, "Objects/box");
    EXPECT_EQ(Resources::Load<TextAsset>("Objects/box"), nullptr) << "not a .txt or .json";
    EXPECT_EQ(Resources::Load<SceneAsset>("Objects/box"), nullptr);
    EXPECT_EQ(Resources::KindName<Template>(), "GameObject");
    EXPECT_EQ(Resources::KindName<TextAsset>(), "TextAsset");
}

TEST_F(ResourcesTest, ChangingTheRootForgetsTheCache) {
    auto here = Resources::Load<TextAsset>("text/hello");
    ASSERT_TRUE(here);
    Resources::SetRoot(ZOOPOP_TEST_CONTENT_DIR "/game");
    // Null although the asset was loaded a moment ago: the cached entry went with the old root.
    EXPECT_EQ(Resources::Load<TextAsset>("text/hello"), nullptr);
    Resources::SetRoot(ZOOPOP_TEST_CONTENT_DIR "/engine");
    EXPECT_TRUE(Resources::Load<TextAsset>("text/hello"));
}

TEST_F(ResourcesTest, TheGeneratedRootIsSearchedAfterTheContentRoot) {
    const std::filesystem::path before = Resources::generatedRoot();
    Resources::SetRoot(ZOOPOP_TEST_CONTENT_DIR "/game");
    // This miss proves that the content root lacks the file, so the later hit must come from the
    // generated root. It also shows that a miss does not stick.
    ASSERT_EQ(Resources::Load<TextAsset>("text/hello"), nullptr);
    Resources::SetGeneratedRoot(ZOOPOP_TEST_CONTENT_DIR "/engine");
    EXPECT_EQ(Resources::generatedRoot(), std::filesystem::path(ZOOPOP_TEST_CONTENT_DIR "/engine"));
    EXPECT_TRUE(Resources::Load<TextAsset>("text/hello"));
    Resources::SetGeneratedRoot(before);
    Resources::SetRoot(ZOOPOP_TEST_CONTENT_DIR "/engine");
}

}  // namespace
}  // namespace engine::testing
