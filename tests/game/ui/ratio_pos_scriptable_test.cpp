/*
 * Checks a store of positions per object, each position tied to a camera size, through saving,
 * lookup, JSON files and use by a ResolutionAdjuster in a scene. Save and Load match differently:
 * Save goes by object, then by name, while Load accepts the object alone. Written files are read
 * back through the resource system, so its cache has to be cleared after each write for the new
 * text to be seen.
 */
#include "game/ui/ratio_pos_scriptable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/ui/resolution_adjuster.h"
#include "tests/game/ui/screen_shape_fixture.h"

namespace game {
namespace {

using Positions = std::vector<RatioPosElement>;

class RatioPosScriptableTest : public testing::ScreenShapeTest {
protected:
    // Board sits below Top and Shooter at the root, so finding Board again after reading a file
    // takes its path in the hierarchy, "Top/Board".
    RatioPosScriptableTest() {
        engine::GameObject* top = engine::CreateGameObject("Top");
        board = engine::CreateGameObject("Board", &top->transform());
        shooter = engine::CreateGameObject("Shooter");
    }
    // A null object is allowed and gives a record that can be matched by name only.
    static RatioPos Record(engine::GameObject* object, std::string name, Positions list) {
        return RatioPos{engine::Ref<engine::GameObject>(object), std::move(name), std::move(list)};
    }
    // Writes the text under the test folder and returns the content path, which leaves off the
    // ".ratiopos.json" ending. Repeated calls overwrite the same file, so without ClearCache a
    // later case could get the result of an earlier text.
    std::string WriteContent(const std::string& text) {
        std::filesystem::create_directories(folder / "Data");
        std::ofstream(folder / "Data" / "positions.ratiopos.json") << text;
        engine::Resources::ClearCache();
        return "Data/positions";
    }

    engine::GameObject* board = nullptr;
    engine::GameObject* shooter = nullptr;
};

TEST_F(RatioPosScriptableTest, SaveFindsTheEntryByObjectThenByNameElseAppendsOne) {
    RatioPosScriptable store;
    store.Save(Record(board, "Board", {{6.9f, {0, 2, 0}}}));
    store.Save(Record(shooter, "Shooter", {{6.9f, {0, -5, 0}}}));
    ASSERT_EQ(store.ratioList.size(), 2u);

    // The same object under another name: its own entry, which keeps its name.
    store.Save(Record(board, "Renamed", {{8.6f, {0, 3, 0}}}));
    // No object, a known name: that entry.
    store.Save(Record(nullptr, "Shooter", {{8.6f, {0, -7, 0}}}));
    ASSERT_EQ(store.ratioList.size(), 2u);
    EXPECT_EQ(store.ratioList[0].name, "Board");
    // The list is replaced as a whole and not merged: the position for size 6.9 is gone and only
    // the one for 8.6 remains.
    EXPECT_EQ(store.ratioList[0].ratioList, (Positions{{8.6f, {0, 3, 0}}}));
    EXPECT_EQ(store.ratioList[1].ratioList, (Positions{{8.6f, {0, -7, 0}}}));
    // The second save for this entry carried no object, and the entry still keeps the one it had.
    EXPECT_EQ(store.ratioList[1].gameObject.get(), shooter);

    // Neither: a new last entry.
    store.Save(Record(nullptr, "Canvas", {}));
    ASSERT_EQ(store.ratioList.size(), 3u);
    EXPECT_EQ(store.ratioList[2].name, "Canvas");
}

TEST_F(RatioPosScriptableTest, SaveKeepsACopyOfThePositions) {
    RatioPosScriptable store;
    RatioPos record = Record(board, "Board", {{6.9f, {0, 2, 0}}});
    store.Save(record);
    // Changes the caller's record in both ways, by adding an element and by editing one in place;
    // neither may reach the stored entry.
    record.ratioList.push_back({8.6f, {0, 3, 0}});
    record.ratioList[0].pos.y = 9;
    EXPECT_EQ(store.ratioList[0].ratioList, (Positions{{6.9f, {0, 2, 0}}}));
}

TEST_F(RatioPosScriptableTest, LoadFindsAnEntryByItsObjectOnly) {
    RatioPosScriptable store;
    // This entry has Shooter's name but no object, so the lookup for the shooter object below must
    // give null.
    store.Save(Record(nullptr, "Shooter", {{6.9f, {0, -5, 0}}}));
    store.Save(Record(board, "Board", {{6.9f, {0, 2, 0}}}));
    const RatioPos* found = store.Load(*board);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "Board");
    // An entry of the same name without the object is not the object's.
    EXPECT_EQ(store.Load(*shooter), nullptr);
}

TEST_F(RatioPosScriptableTest, WrittenAndReadBackByPathTheEntriesFindTheirObjectsAgain) {
    RatioPosScriptable store;
    // Two sizes, a fraction and a negative coordinate go through the file, so a lost element, sign
    // or decimal would show in the comparison.
    store.Save(Record(board, "Board", {{6.9f, {0, 2, 0}}, {8.6f, {0.5f, 3, -1}}}));
    store.Save(Record(nullptr, "Gone", {{6.9f, {1, 1, 1}}}));
    std::filesystem::create_directories(folder / "Data");
    ASSERT_TRUE(store.WriteFile((folder / "Data" / "positions.ratiopos.json").string()));
    // The file was written straight to disk, behind the resource system's back, so the cache is
    // emptied before reading by content path.
    engine::Resources::ClearCache();

    std::shared_ptr<RatioPosScriptable> read = RatioPosScriptable::FromContent("Data/positions");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->ratioList.size(), 2u);
    const RatioPos* entry = read->Load(*board);
    ASSERT_TRUE(entry) << "Top/Board is found again";
    EXPECT_EQ(entry->ratioList, (Positions{{6.9f, {0, 2, 0}}, {8.6f, {0.5f, 3, -1}}}));
    // An entry whose object can't be found is kept with its name and an empty reference. Dropping
    // it would also make the two JSON texts differ.
    EXPECT_EQ(read->ratioList[1].name, "Gone");
    EXPECT_FALSE(read->ratioList[1].gameObject);
    EXPECT_EQ(read->ToJson(), store.ToJson());
}

TEST_F(RatioPosScriptableTest, ABrokenOrMissingFileIsRefusedWithALogLine) {
    struct Case {
        const char* what;
        std::string text;
    };
    // The cases fail at successive depths: the JSON syntax, the type of the outer list, a missing
    // "cameraSize", and a "pos" with two numbers where three are needed. One bad position makes
    // the whole file be refused, with null returned and no partial list.
    for (
        const Case& c :
        {Case{"not JSON", "{ ratio"}, Case{"no list", R"({ "ratioList": 3 })"},
         Case{"a position without its size",
              R"({ "ratioList": [ { "name": "a", "ratioList": [ { "pos": [0, 0, 0] } ] } ] })"},
         Case{
             "a position of two numbers",
             R"({ "ratioList": [ { "name": "a", "ratioList": [ { "cameraSize": 1, "pos": [0, 0] } ] } ] })"}}) {
        SCOPED_TRACE(c.what);
        // Cleared for each case so that the counts of one hold per file: one line with the reason
        // and one saying there are no positions at the path.
        logs.Clear();
        EXPECT_EQ(RatioPosScriptable::FromContent(WriteContent(c.text)), nullptr);
        EXPECT_EQ(Count(engine::LogLevel::Error, "RatioPosScriptable: Data/positions: "), 1);
        EXPECT_EQ(Count(engine::LogLevel::Error, "no positions at Data/positions"), 1);
    }
    logs.Clear();
    // For a file that doesn't exist, the test asks for the "no positions" line.
    EXPECT_EQ(RatioPosScriptable::FromContent("Data/none"), nullptr);
    EXPECT_EQ(Count(engine::LogLevel::Error, "no positions at Data/none"), 1);
}

TEST_F(RatioPosScriptableTest, AnAdjusterKeepsItsStorageFromTheScene) {
    const std::string path = WriteContent(R"({ "ratioList": [ { "name": "Board",
        "ratioList": [ { "cameraSize": 6.9, "pos": [0, 2, 0] } ] } ] })");
    // The scene names the storage by its content path, and the adjuster must come out of loading
    // with the list already read.
    WriteScene("GameScene", 7.1f,
               R"(, { "name": "Board", "components": [
        { "type": "ResolutionAdjuster", "storage": ")" +
                   path + R"(" } ] })");
    Open("GameScene", 1080, 1920);
    // Board is looked up in the opened scene by name, where it is a root object with an adjuster,
    // unlike the fixture's own `board`.
    auto* adjuster = engine::FindByName("Board")->GetComponent<ResolutionAdjuster>();
    ASSERT_TRUE(adjuster->storage);
    ASSERT_EQ(adjuster->storage->ratioList.size(), 1u);
    EXPECT_EQ(adjuster->storage->ratioList[0].name, "Board");
    // Not read while the game runs: the board stays without a list of its own.
    EXPECT_EQ(engine::FindByName("Board")->transform().position(), (engine::Vector3{}));
}

}  // namespace
}  // namespace game
