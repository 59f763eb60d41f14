/*
 * Runs the simulated store one frame at a time and checks what it answers, when, and how its
 * purchase dialog behaves. The store does no work by itself: StorePump calls its Update on each
 * engine step, and the answers reach Heard as lines of text. Purchase tests first call Ready, then
 * choose an outcome and a delay with AnswerWith, then ask and count frames. A delay of n means n
 * silent frames and an answer on the next one. The catalogue tests at the end call the parser
 * directly and need neither engine nor store.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/api.h"
#include "services/store/simulated_store.h"
#include "services/store/store_product.h"
#include "tests/support/tap_element.h"
#include "tests/support/temp_folder.h"

namespace {

using services::SimulatedStore;
using services::StoreInitAnswer;
using services::StoreOutcome;

/// Writes down every answer, in order.
class Heard : public services::StoreInitListener, public services::StorePurchaseListener {
public:
    void OnInitialized() override { lines.push_back("initialized"); }
    void OnInitializeFailed(const std::string& message) override {
        lines.push_back("init failed: " + message);
    }
    void OnPurchaseSucceeded(const std::string& id) override { lines.push_back("bought " + id); }
    void OnPurchaseFailed(const std::string& message, const std::string& id) override {
        lines.push_back("failed " + id + ": " + message);
    }
    void OnInventory(const std::vector<std::string>& owned) override {
        lines.push_back("inventory of " + std::to_string(owned.size()));
    }
    void OnInventoryFailed(const std::string& message) override {
        lines.push_back("inventory failed: " + message);
    }
    // Ready clears this once the store is initialised, so later comparisons hold only the answers
    // to what the test itself asked.
    std::vector<std::string> lines;
};

/// Runs the store from the frame loop, as its owner does.
class StorePump : public engine::Behaviour {
public:
    services::Store* store = nullptr;
    // Does not check for null, so the store must be set before the first step; the fixture does
    // this as soon as it adds the component.
    void Update() override { store->Update(); }
};

class StoreTest : public ::testing::Test {
protected:
    StoreTest() {
        engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR);
        engine::Screen::SetSize(1080, 1920);
        // The pump keeps a plain pointer to the fixture's store, which is already built when this
        // body runs.
        engine::CreateGameObject("pump")->AddComponent<StorePump>()->store = &store;
    }
    // The size is set through static calls, so it is put back here instead of being left at 1080
    // by 1920 for what runs next in the process.
    ~StoreTest() override { engine::Screen::SetSize(540, 960); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
    }
    // Initialises the store and forgets the answer. One frame is enough because no delay was
    // chosen; a test that wants another answer calls InitializeWith and Initialize itself.
    void Ready() {
        store.Initialize(&heard);
        Frames(1);
        ASSERT_TRUE(store.initialized());
        heard.lines.clear();
    }
    /// A touch pressed and released on the centre of the dialog's child at `path`.
    void Tap(const std::string& path) {
        ASSERT_NE(store.dialog(), nullptr);
        engine::Transform* target = store.dialog()->transform().Find(path);
        ASSERT_NE(target, nullptr) << path;
        testing_support::TapElement(engine, target->gameObject());
    }
    // A path that is not found gives the text "missing" and the path, so a failed comparison names
    // the part. The dialog must be up.
    std::string Label(const std::string& path) {
        engine::Transform* t = store.dialog()->transform().Find(path);
        return t ? t->gameObject().GetComponent<engine::Text>()->text : "missing " + path;
    }

    // Declared first, so it is built before the store and the listener and destroyed after them.
    engine::Engine engine;
    // Captures from before the test body starts, so a log line written during initialisation can
    // be looked up afterwards.
    engine::LogCapture logs;
    SimulatedStore store;
    Heard heard;
};

TEST_F(StoreTest, ReadsTheShippedCatalogue) {
    Ready();
    // Stops the test on a wrong count, because the loop below indexes four products.
    ASSERT_EQ(store.products().size(), 4u);
    const char* ids[] = {"301", "302", "303", "304"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(store.products()[i].id, ids[i]);
        EXPECT_GT(store.products()[i].gems, 0);
        EXPECT_FALSE(store.products()[i].price.empty());
    }
}

struct OutcomeCase {
    const char* name;
    StoreOutcome outcome;
    // Counts the silent frames before the answer: 0 answers on the first frame after the request,
    // 3 on the fourth.
    int afterFrames;
    const char* answer;
};

class StoreOutcomeTest : public StoreTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(StoreOutcomeTest, AnswersFromTheFrameLoopAfterTheChosenFrames) {
    const OutcomeCase& c = GetParam();
    Ready();
    store.AnswerWith(c.outcome, c.afterFrames);
    store.Purchase("302", "purchase", &heard);
    EXPECT_TRUE(heard.lines.empty()) << "answered inside the request";
    ASSERT_NE(store.dialog(), nullptr);
    // For the cancel case this runs two frames with no answer, and the single frame below brings
    // it. With 0 it runs none, and the answer comes on the very next frame.
    Frames(c.afterFrames);
    EXPECT_TRUE(heard.lines.empty()) << "answered early";
    Frames(1);
    EXPECT_EQ(heard.lines, std::vector<std::string>{c.answer});
    // The dialog and the purchase in progress are both gone by the end of the frame that answers,
    // so a listener's next purchase is not held up by this one.
    EXPECT_EQ(store.dialog(), nullptr);
    EXPECT_EQ(store.purchasing(), "");
    Frames(5);
    EXPECT_EQ(heard.lines.size(), 1u) << "answered twice";
}

// The case names become part of the test names, so gtest accepts only letters, digits and
// underscores, and no name twice.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, StoreOutcomeTest,
    ::testing::Values(OutcomeCase{"success_at_once", StoreOutcome::Success, 0, "bought 302"},
                      OutcomeCase{"success_later", StoreOutcome::Success, 3, "bought 302"},
                      OutcomeCase{"cancel", StoreOutcome::Cancel, 2,
                                  "failed 302: the player cancelled the purchase"},
                      OutcomeCase{"fail", StoreOutcome::Fail, 0,
                                  "failed 302: the payment was declined"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClickCase {
    const char* name;
    const char* button;
    const char* answer;
};

class StoreDialogTest : public StoreTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(StoreDialogTest, ShowsTheProductAndWaitsForTheClick) {
    const ClickCase& c = GetParam();
    Ready();
    // With Player the two-frame delay counts from the click, not from the request: the 120 frames
    // below, two seconds of play, pass without an answer.
    store.AnswerWith(StoreOutcome::Player, 2);
    store.Purchase("303", "purchase", &heard);
    Frames(1);
    // The amount and the price come from the shipped catalogue, so a change to product 303 there
    // has to be repeated here.
    EXPECT_EQ(Label("shade/card/text_product"), "1200 gems");
    EXPECT_EQ(Label("shade/card/text_price"), "9,99 €");
    Frames(120);
    EXPECT_TRUE(heard.lines.empty()) << "answered without a click";

    Tap(std::string("shade/card/") + c.button);
    EXPECT_TRUE(heard.lines.empty()) << "answered at the click, not a moment later";
    Tap(std::string("shade/card/") + c.button);  // the dialog is busy: a second click is nothing
    // The second tap took two frames, press and release, so four have passed since the first
    // click, enough for the delay of two. A single line in the list shows that the second click
    // added no answer.
    Frames(2);
    EXPECT_EQ(heard.lines, std::vector<std::string>{c.answer});
    EXPECT_EQ(store.dialog(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Buttons, StoreDialogTest,
                         ::testing::Values(ClickCase{"buy", "btn_buy", "bought 303"},
                                           ClickCase{
                                               "cancel", "btn_cancel",
                                               "failed 303: the player cancelled the purchase"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, TheDialogCoversTheGame) {
    Ready();
    store.AnswerWith(StoreOutcome::Player);
    store.Purchase("301", "purchase", &heard);
    // Made after the dialog, so the dialog cannot owe its place to being the newest canvas.
    auto* under = engine::CreateGameObject("Canvas")->AddComponent<engine::Canvas>();
    under->sortingOrder = 100;
    Frames(1);
    auto* ui = engine::Engine::current().GetSystem<engine::UiSystem>();
    ASSERT_NE(ui, nullptr);
    auto order = ui->CanvasesInDrawOrder();
    ASSERT_FALSE(order.empty());
    // The last canvas in draw order lies on top. The comparison is by address, so the dialog's
    // canvas must sit on its root object.
    EXPECT_EQ(&order.back()->gameObject(), store.dialog());
}

struct RefusalCase {
    const char* name;
    bool initialised;
    const char* product;
    const char* answer;
};

class StoreRefusalTest : public StoreTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(StoreRefusalTest, RefusesFromTheFrameLoopWithNoDialog) {
    const RefusalCase& c = GetParam();
    if (c.initialised) Ready();
    // Success is chosen so that a failure line can only come from the refusal and not from the
    // outcome.
    store.AnswerWith(StoreOutcome::Success);
    store.Purchase(c.product, "purchase", &heard);
    EXPECT_TRUE(heard.lines.empty());
    EXPECT_EQ(store.dialog(), nullptr);
    Frames(1);
    EXPECT_EQ(heard.lines, std::vector<std::string>{c.answer});
}

INSTANTIATE_TEST_SUITE_P(Refusals, StoreRefusalTest,
                         ::testing::Values(RefusalCase{"not_initialised", false, "301",
                                                       "failed 301: the store is not initialised"},
                                           RefusalCase{"unknown_product", true, "999",
                                                       "failed 999: no product 999 in the store"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, OnePurchaseAtATime) {
    Ready();
    store.AnswerWith(StoreOutcome::Success, 2);
    store.Purchase("301", "purchase", &heard);
    store.Purchase("302", "purchase", &heard);
    // Two silent frames and the one that answers 301. The refusal of 302 does not wait for that
    // delay, so it is heard first although it was asked second, and it leaves the running purchase
    // untouched.
    Frames(3);
    // The extra parentheses keep the comma between the two strings from splitting the macro's
    // arguments.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"failed 302: a purchase of 301 is in progress",
                                                     "bought 301"}));
}

TEST_F(StoreTest, InitialisationAnswersFromTheFrameLoop) {
    store.InitializeWith(StoreInitAnswer::Succeed, 2);
    store.Initialize(&heard);
    // Initialisation counts its delay as purchases do: two silent frames, then the answer on the
    // third, and initialized() stays false until then.
    Frames(2);
    EXPECT_TRUE(heard.lines.empty());
    EXPECT_FALSE(store.initialized());
    Frames(1);
    EXPECT_EQ(heard.lines, std::vector<std::string>{"initialized"});
    EXPECT_TRUE(store.initialized());
}

TEST_F(StoreTest, InitialisationCanFailOrNeverAnswer) {
    store.InitializeWith(StoreInitAnswer::Fail);
    store.Initialize(&heard);
    Frames(1);
    EXPECT_EQ(heard.lines, std::vector<std::string>{"init failed: the store is not reachable"});
    EXPECT_FALSE(store.initialized());

    heard.lines.clear();
    store.InitializeWith(StoreInitAnswer::Never);
    // Initialize may be called again after a failure. The 600 frames that follow are ten seconds
    // of game time.
    store.Initialize(&heard);
    Frames(600);
    EXPECT_TRUE(heard.lines.empty());
    EXPECT_FALSE(store.initialized());
}

TEST_F(StoreTest, ABrokenCatalogueFailsTheInitialisationWithALogLine) {
    testing_support::TempFolder folder;
    // Opening a file for writing does not create its folder, so the folder has to exist first.
    std::filesystem::create_directories(folder / "Store");
    // The product has an id but no gems. The stream is a temporary that closes at the end of this
    // statement, so the file is complete before the store reads it.
    std::ofstream(folder / "Store" / "products.json") << "{\"products\": [{\"id\": \"301\"}]}";
    engine::Resources::SetRoot(folder.path());
    store.Initialize(&heard);
    Frames(1);
    // Put back before the checks, because a failed ASSERT leaves the test at once and the
    // temporary folder goes with it.
    engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR);
    ASSERT_EQ(heard.lines.size(), 1u);
    // Only the start of the message is compared; the reason itself is looked for in the log.
    EXPECT_NE(heard.lines[0].find("init failed: the product catalogue Store/products"),
              std::string::npos)
        << heard.lines[0];
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "gems must be a whole number above 0"));
    EXPECT_FALSE(store.initialized());
}

TEST_F(StoreTest, InventoryAnswersFromTheFrameLoop) {
    store.QueryInventory(&heard);
    Frames(1);
    // Clears the lines, so the comparison below concerns only the query made after initialisation.
    Ready();
    store.QueryInventory(&heard);
    EXPECT_TRUE(heard.lines.empty());
    Frames(1);
    EXPECT_EQ(heard.lines, std::vector<std::string>{"inventory of 0"});
}

struct CatalogueCase {
    const char* name;
    const char* text;
    // Compared whole, so a change to the parser's wording has to be made here as well.
    const char* error;
};

class CatalogueTest : public ::testing::TestWithParam<CatalogueCase> {};

TEST_P(CatalogueTest, SaysWhatIsWrong) {
    std::string error;
    EXPECT_FALSE(services::ParseStoreCatalogue(GetParam().text, error).has_value());
    EXPECT_EQ(error, GetParam().error);
}

// Products are numbered from 1 in the messages, so a repeated id is reported on the second
// product. An empty list is refused with the same words as a missing one, and gems written as the
// text "5" are refused rather than converted.
INSTANTIATE_TEST_SUITE_P(
    Faults, CatalogueTest,
    ::testing::Values(
        CatalogueCase{"not_json", "{products", "not JSON"},
        CatalogueCase{"no_list", "{\"items\": []}", "no \"products\" list"},
        CatalogueCase{"empty_list", "{\"products\": []}", "no \"products\" list"},
        CatalogueCase{"no_id", "{\"products\": [{\"gems\": 5}]}", "product 1: no id"},
        CatalogueCase{
            "repeated_id",
            "{\"products\": [{\"id\": \"1\", \"gems\": 5}, {\"id\": \"1\", \"gems\": 6}]}",
            "product 2: id 1 repeated"},
        CatalogueCase{"zero_gems", "{\"products\": [{\"id\": \"1\", \"gems\": 0}]}",
                      "product 1: gems must be a whole number above 0"},
        CatalogueCase{"gems_as_text", "{\"products\": [{\"id\": \"1\", \"gems\": \"5\"}]}",
                      "product 1: gems must be a whole number above 0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
