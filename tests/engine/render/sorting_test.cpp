/*
 * Checks which of two overlapping sprites is drawn on top, by reading pixels of frames drawn off
 * screen. The sorting layer decides first, then the order within the layer, then the time of
 * creation, with the later one on top. The first table sets up a scene and draws it once; the
 * second draws, changes something and draws again, since the sorted DrawList is kept between
 * frames. The remaining tests cover the layer table itself: its order, its ids, unknown names and
 * refused entries.
 */
#include <functional>

#include "engine/render/draw_list.h"
#include "engine/render/sorting_layers.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

// Two squares with their layers and orders, and the colour expected where they overlap. Creation
// order is fixed, red before blue, so it can only favour blue.
struct SortCase {
    const char* name;
    const char* firstLayer;  // the red square, created first
    int firstOrder;
    const char* secondLayer;  // the blue square, created second
    int secondOrder;
    Color winner;
};

class SortingTest : public RenderTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortingTest, WinsTheOverlappingPixel) {
    const SortCase& c = GetParam();
    // The centres fall on pixels 100 and 120, at 100 pixels a unit. Pixel 110 is 10 from both and
    // lies in both squares; pixel 55 is 45 from the first but 65 from the second, and 165 the
    // other way round. The two outer pixels prove that both squares were drawn, so the middle one
    // really shows a contest.
    SpriteRenderer* first = AddSprite("white_square", {0, 0, 0}, kRed, c.firstOrder);
    first->setSortingLayerName(c.firstLayer);
    SpriteRenderer* second = AddSprite("white_square", {0.2f, 0, 0}, kBlue, c.secondOrder);
    second->setSortingLayerName(c.secondLayer);
    Frame();
    EXPECT_PRED2(Near, Pixel(110, 100), c.winner);
    EXPECT_PRED2(Near, Pixel(55, 100), kRed);    // only the first covers this one
    EXPECT_PRED2(Near, Pixel(165, 100), kBlue);  // only the second
}

// "LaterLayerBeatsOrder" and "ForegroundOnTop" give the winner the lower order, so comparing
// orders before layers would fail them. In "EqualGoesByListing" only creation is left to decide.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortingTest,
    ::testing::Values(SortCase{"HigherOrderWins", "Default", 3, "Default", 1, kRed},
                      SortCase{"HigherOrderWinsCreatedLater", "Default", 1, "Default", 3, kBlue},
                      SortCase{"NegativeOrderLoses", "Default", 0, "Default", -1, kRed},
                      SortCase{"EqualGoesByListing", "Default", 2, "Default", 2, kBlue},
                      SortCase{"LaterLayerBeatsOrder", "Effects", 0, "Balls", 50, kRed},
                      SortCase{"BackgroundIsBehindDefault", "Default", 0, "Background", 9, kRed},
                      SortCase{"ForegroundOnTop", "Foreground", -5, "Effects", 5, kRed}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return info.param.name; });

// The drawing order is kept from frame to frame: a change made after a frame was drawn shows in
// the next one.
struct ChangeCase {
    // Each change runs between two frames and must be noticed without the test announcing it.
    const char* name;
    // Changes the scene of a red square under a blue one (same layer and order, blue made later).
    std::function<void(SpriteRenderer& red, SpriteRenderer& blue)> change;
    Color winner;
};

class SortingChangeTest : public RenderTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(SortingChangeTest, NextFrameShowsTheNewOrder) {
    const ChangeCase& c = GetParam();
    SpriteRenderer* red = AddSprite("white_square", {0, 0, 0}, kRed);
    SpriteRenderer* blue = AddSprite("white_square", {0.2f, 0, 0}, kBlue);
    Frame();
    // The frame before the change must already show blue: it establishes the drawing order that
    // the change then has to overturn.
    ASSERT_PRED2(Near, Pixel(110, 100), kBlue);
    c.change(*red, *blue);
    Frame();
    EXPECT_PRED2(Near, Pixel(110, 100), c.winner);
    // Guards against a change that takes red away as well, or leaves the old frame's overlap to
    // explain the result.
    EXPECT_PRED2(Near, Pixel(55, 100), kRed);  // only red covers this one
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortingChangeTest,
    ::testing::Values(
        ChangeCase{"OrderRaised",
                   [](SpriteRenderer& red, SpriteRenderer&) { red.sortingOrder = 1; }, kRed},
        ChangeCase{"OrderLowered",
                   [](SpriteRenderer&, SpriteRenderer& blue) { blue.sortingOrder = -1; }, kRed},
        ChangeCase{"LayerNamed",
                   [](SpriteRenderer& red, SpriteRenderer&) { red.setSortingLayerName("Balls"); },
                   kRed},
        ChangeCase{"LayerById",
                   [](SpriteRenderer&, SpriteRenderer& blue) {
                       // The id is looked up by name, so the test does not depend on the numbers
                       // in the project's table.
                       blue.setSortingLayerID(SortingLayers::NameToID("Background"));
                   },
                   kRed},
        ChangeCase{"TopDisabled",
                   [](SpriteRenderer&, SpriteRenderer& blue) { blue.setEnabled(false); }, kRed},
        ChangeCase{
            "TopDeactivated",
            [](SpriteRenderer&, SpriteRenderer& blue) { blue.gameObject().SetActive(false); },
            kRed},
        ChangeCase{"TopDestroyed",
                   [](SpriteRenderer&, SpriteRenderer& blue) { Destroy(blue.gameObject()); }, kRed},
        ChangeCase{"TopMovedUnderAnInactiveParent",
                   [](SpriteRenderer&, SpriteRenderer& blue) {
                       // Blue's own active flag is not touched here; it vanishes only because its
                       // new parent is inactive.
                       GameObject* hidden = CreateGameObject("hidden");
                       hidden->SetActive(false);
                       blue.transform().SetParent(&hidden->transform());
                   },
                   kRed},
        ChangeCase{"NewOneOnTop",
                   [](SpriteRenderer&, SpriteRenderer&) {
                       // Built by hand because AddSprite belongs to the fixture, which this lambda
                       // cannot reach. Layer and order stay at their defaults, so being created
                       // last puts green on top.
                       GameObject* o = CreateGameObject("green");
                       o->transform().setPosition({0.1f, 0, 0});
                       auto* green = o->AddComponent<SpriteRenderer>();
                       green->sprite = Resources::Load<Sprite>("white_square");
                       green->color = kGreen;
                   },
                   kGreen},
        // Depth plays no part in the order: nearer or farther, the later one stays on top.
        ChangeCase{"DepthIgnored",
                   [](SpriteRenderer& red, SpriteRenderer& blue) {
                       // Only the depths differ from the first frame; the unchanged x values keep
                       // pixel 110 inside both squares.
                       red.transform().setPosition({0, 0, -5});
                       blue.transform().setPosition({0.2f, 0, 5});
                   },
                   kBlue}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

using SortingLayerTest = RenderTest;

// Changes the table alone and leaves the renderers as they are, so the kept order has to react to
// the table too.
TEST_F(SortingLayerTest, ReorderedTableRedrawsInTheNewOrder) {
    SpriteRenderer* red = AddSprite("white_square", {0, 0, 0}, kRed);
    red->setSortingLayerName("Balls");
    SpriteRenderer* blue = AddSprite("white_square", {0.2f, 0, 0}, kBlue);
    blue->setSortingLayerName("Board");
    Frame();
    // Red wins although it was created first, so it is the layer that decides here.
    ASSERT_PRED2(Near, Pixel(110, 100), kRed);  // Balls after Board
    // The same layers with Board now drawn after Balls; no renderer changed.
    SortingLayers::Set({{"Default", 0},
                        {"Balls", SortingLayers::NameToID("Balls")},
                        {"Board", SortingLayers::NameToID("Board")}});
    // The ids passed to Set above were looked up before it ran, hence in the old table. The
    // renderers thus keep their layers while the layers trade places.
    Frame();
    EXPECT_PRED2(Near, Pixel(110, 100), kBlue);
}

TEST_F(SortingLayerTest, AnUnchangedWorldIsNotSortedAgain) {
    SpriteRenderer* red = AddSprite("white_square", {0, 0, 0}, kRed);
    AddSprite("white_square", {0.2f, 0, 0}, kBlue);
    Frame();
    const DrawList& list = engine.world().Slot<DrawList>();
    // Taken after a first frame, so the initial sort is already in the count.
    long long builds = list.builds();
    // Red's centre moves to pixel 110, so pixel 120 lies in both squares and can show the order
    // before and after.
    red->transform().setPosition({0.1f, 0, 0});  // moving draws elsewhere, in the same order
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(list.builds(), builds);
    EXPECT_PRED2(Near, Pixel(120, 100), kBlue);
    red->sortingOrder = 2;
    Frame();
    // Exactly one more: the new order must trigger a sort, and a single one.
    EXPECT_EQ(list.builds(), builds + 1);
    EXPECT_PRED2(Near, Pixel(120, 100), kRed);
}

TEST_F(SortingLayerTest, NamesAndIdsComeFromTheProjectTable) {
    // content/ProjectSettings/sorting_layers.json, back to front.
    std::vector<std::string> names;
    for (auto& layer : SortingLayers::layers()) names.push_back(layer.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Background", "Default", "Board", "Balls", "Effects",
                                               "Foreground"}));
    // A renderer starts on Default, whose id is 0. Setting the name must then change the id, and
    // setting the id the name, since both describe one layer.
    SpriteRenderer* r = AddSprite("white_square", {0, 0, 0});
    EXPECT_EQ(r->sortingLayerName(), "Default");
    EXPECT_EQ(r->sortingLayerID(), 0);
    r->setSortingLayerName("Balls");
    EXPECT_EQ(r->sortingLayerID(), SortingLayers::NameToID("Balls"));
    r->setSortingLayerID(SortingLayers::NameToID("Board"));
    EXPECT_EQ(r->sortingLayerName(), "Board");
}

// The two frames show that drawing does not repeat the message. Red was created first and wins
// only through its order of 1, so falling back to Default must leave the order alone.
TEST_F(SortingLayerTest, UnknownLayerNameLogsOnceAndDrawsOnDefault) {
    SpriteRenderer* lost = AddSprite("white_square", {0, 0, 0}, kRed, 1);
    lost->setSortingLayerName("Nowhere");
    AddSprite("white_square", {0, 0, 0}, kBlue, 0);  // Default, lower order
    Frame();
    Frame();
    EXPECT_EQ(logs.Count("no sorting layer named 'Nowhere'"), 1);
    EXPECT_EQ(lost->sortingLayerName(), "Default");
    EXPECT_PRED2(Near, Pixel(100, 100), kRed);
}

// The given table lacks Default, which is added at the front, and "Again" is dropped because
// "Front" already holds id 5. An id that is not in the table, such as 99, sorts like Default,
// while an unknown name gives -1.
TEST_F(SortingLayerTest, TableAlwaysKeepsDefaultAndRefusesRepeats) {
    SortingLayers::Set({{"Back", 4}, {"Front", 5}, {"Again", 5}});
    std::vector<std::string> names;
    for (auto& layer : SortingLayers::layers()) names.push_back(layer.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Default", "Back", "Front"}));
    EXPECT_TRUE(logs.Contains("'Again' repeats a name or id"));
    EXPECT_EQ(SortingLayers::GetLayerValueFromID(99), SortingLayers::GetLayerValueFromID(0));
    EXPECT_EQ(SortingLayers::NameToID("Again"), -1);
    // The table is shared beyond this test, so the project's own is loaded again. The root comes
    // first because the fixture had pointed it at the test content.
    Resources::SetRoot(ZOOPOP_CONTENT_DIR);
    SortingLayers::LoadFromContent();
}

}  // namespace
}  // namespace engine::testing
