/*
 * Checks that a Text keeps its layout from one draw to the next and builds it anew when something
 * the layout depends on has changed. The fixture puts one rich text into a 400 by 200 box, and
 * Draw sends it through the overlay into a recording painter. The tests then look at two things:
 * the recorded calls, which show what reached the screen, and the layoutBuilds counter, which
 * tells a fresh layout from a reused one.
 */
#include <functional>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class TextCacheTest : public UiTest {
protected:
    TextCacheTest() {
        Canvas* canvas = MakeCanvas();
        box = MakeBox("label", *canvas, {0, 0}, {400, 200});
        text = box->gameObject().AddComponent<Text>();
        text->text = "Level <color=red>12</color> of 40";
        text->fontSize = 40;
    }

    /// Draws the overlay once and gives what was drawn.
    std::vector<RecordingPainter::Call> Draw(RecordingPainter& with) {
        // Without this the list would also hold earlier draws. The result is a copy, so a list
        // kept by a test survives the next clear.
        with.calls.clear();
        ui().DrawOverlay(with);
        return with.calls;
    }

    RecordingPainter painter;
    RectTransform* box = nullptr;
    Text* text = nullptr;
};

TEST_F(TextCacheTest, AnUnchangedTextIsLaidOutOnceAndDrawsTheSame) {
    auto first = Draw(painter);
    std::vector<RecordingPainter::Call> later;
    for (int i = 0; i < 5; ++i) later = Draw(painter);
    // Six draws have run by now, and the first one alone may build.
    EXPECT_EQ(text->layoutBuilds(), 1);
    ASSERT_EQ(later.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(later[i].text, first[i].text);
        EXPECT_EQ(later[i].at, first[i].at);
        EXPECT_EQ(later[i].style.color, first[i].style.color);
    }
}

TEST_F(TextCacheTest, EachKindOfChangeLaysTheTextOutAgain) {
    struct Case {
        const char* what;
        std::function<void(Text&, RectTransform&)> change;
    };
    const Case cases[] = {
        {"text", [](Text& t, RectTransform&) { t.text = "Level 13"; }},
        {"size", [](Text& t, RectTransform&) { t.fontSize = 20; }},
        {"bold", [](Text& t, RectTransform&) { t.bold = true; }},
        {"outline", [](Text& t, RectTransform&) { t.outline = true; }},
        {"outline width", [](Text& t, RectTransform&) { t.outlineWidth = 6; }},
        {"alignment", [](Text& t, RectTransform&) { t.alignment = TextAlign::LowerRight; }},
        {"rich text", [](Text& t, RectTransform&) { t.richText = false; }},
        {"overflow",
         [](Text& t, RectTransform&) { t.horizontalOverflow = HorizontalWrapMode::Overflow; }},
        {"line spacing", [](Text& t, RectTransform&) { t.lineSpacing = 2; }},
        {"colour",
         [](Text& t, RectTransform&) {
             t.color = Color{0, 1, 0, 1};
         }},
        {"box size",
         [](Text&, RectTransform& rt) {
             rt.sizeDelta = {120, 200};
         }},
        {"box place",
         [](Text&, RectTransform& rt) {
             rt.setAnchoredPosition({50, 10});
         }},
    };
    // The changes pile up on the same text: by "box size" it already reads "Level 13" at size 20.
    // A new case must therefore set a value that the earlier ones have not left in place.
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto before = Draw(painter);
        int builds = text->layoutBuilds();
        c.change(*text, *box);
        auto after = Draw(painter);
        EXPECT_EQ(text->layoutBuilds(), builds + 1);
        Draw(painter);
        EXPECT_EQ(text->layoutBuilds(), builds + 1) << "laid out again with nothing changed";
    }
}

TEST_F(TextCacheTest, ANewLayoutShowsTheChange) {
    Draw(painter);
    text->text = "Level 13";
    text->richText = false;
    auto calls = Draw(painter);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "Level 13");
    // At size 40 a character measures 20 wide, so the 8 characters need 160, while "Level" alone
    // needs 100.
    box->sizeDelta = {120, 200};  // "Level 13" no longer fits on one line
    calls = Draw(painter);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "Level");
    EXPECT_EQ(calls[1].text, "13");
}

TEST_F(TextCacheTest, AnotherPainterMeasuresWithItsOwnFont) {
    Draw(painter);
    RecordingPainter other;
    // Both painters measure alike, so the second build comes from the change of painter alone.
    Draw(other);
    EXPECT_EQ(text->layoutBuilds(), 2);
}

TEST_F(TextCacheTest, ACanvasScaledByTheScreenLaysOutAgain) {
    auto before = Draw(painter);
    // Half the fixture's 1080 by 1920 in both directions.
    Screen::SetSize(540, 960);
    Frame();
    auto after = Draw(painter);
    ASSERT_EQ(after.size(), before.size());
    // The box is centred: every piece lands at half its place.
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_FLOAT_EQ(after[i].at.x, before[i].at.x * 0.5f);
        EXPECT_FLOAT_EQ(after[i].at.y, before[i].at.y * 0.5f);
    }
}

}  // namespace
}  // namespace engine::testing
