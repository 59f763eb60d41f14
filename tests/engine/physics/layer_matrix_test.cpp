/*
 * Checks the layer collision matrix that an engine builds from the content it finds at start. Each
 * case points the content root at a folder, starts an engine, and compares chosen layer pairs and
 * the logged errors with what that folder should give. The folders cover the game's own settings,
 * a different matrix, one with faulty entries and one whose table is malformed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/api.h"
#include "engine/physics/physics.h"

namespace engine::testing {
namespace {

// The collision matrix is read when an engine starts, from the content root of that moment.
class LayerMatrixTest : public ::testing::Test {
protected:
    // The root outlives the test, so it is put back here, where it is restored even after a failed
    // assertion.
    ~LayerMatrixTest() override { Resources::SetRoot(ZOOPOP_CONTENT_DIR); }
};

// `meet` is the opposite of what GetIgnoreLayerCollision returns, so the check below negates it.
struct Pair {
    int a, b;
    bool meet;
};

TEST_F(LayerMatrixTest, TheMatrixComesFromTheLayerSettings) {
    struct Case {
        std::string root;
        std::vector<Pair> pairs;
        std::vector<std::string> errors;
    };
    const std::string fixtures = ZOOPOP_TEST_CONTENT_DIR "/engine/physics/";
    const Case cases[] = {
        // The game's own: fired balls meet board balls and borders, not each other or cells.
        {ZOOPOP_CONTENT_DIR,
         {{17, 9, true},
          {17, 19, true},
          {17, 0, true},
          {17, 17, false},
          {17, 18, false},
          {18, 9, false},
          {18, 18, false},
          {13, 0, true},
          {9, 9, true}},
         {}},
        {fixtures + "matrix",
         {{17, 9, true},
          {9, 17, true},
          {17, 19, true},
          {17, 17, true},
          {17, 0, false},
          {0, 9, true},
          {18, 0, false},
          {18, 18, false},
          {3, 3, true}},
         {}},
        {fixtures + "faulty_matrix",
         {{9, 18, false}, {9, 0, true}, {17, 0, true}, {17, 9, true}},
         {"collisions: unknown layer 'Nowhere'", "collisions: 'Ball' is not a list of layers",
          "collisions: 'NewBall' lists unknown layer \"Nowhere\""}},
        {fixtures + "no_table",
         {{9, 18, true}, {17, 17, true}},
         {"\"collisions\" is not a table of layer lists"}},
    };
    for (const Case& c : cases) {
        // The order matters: the root must be set before the engine reads it, and the capture must
        // be open before the engine starts, or the errors logged while it starts would be missed.
        Resources::SetRoot(c.root);
        LogCapture logs;
        Engine engine;
        for (const Pair& p : c.pairs) {
            EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(p.a, p.b), !p.meet)
                << c.root << ": layers " << p.a << " and " << p.b;
        }
        for (auto& e : c.errors) EXPECT_EQ(logs.Count(e), 1) << c.root << ": " << e;
        // Together with the counts above, this rules out any further line, so the cases without
        // errors must load in silence.
        EXPECT_EQ(logs.lines().size(), c.errors.size()) << c.root;
    }
}

}  // namespace
}  // namespace engine::testing
