/*
 * Checks how the program picks the folders it reads content and generated content from. A table of
 * cases feeds an option, two environment values and an install layout on disk to
 * app::ChooseContentRoots, then compares the reported source and both roots. Separate tests cover
 * the edges of that choice, the path arithmetic and lookup of the running program it builds on,
 * and the hand-over to engine::Resources, whose roots are shared by the whole process.
 */
#include "apps/zoopop/content_root.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/resources/resources.h"
#include "support/temp_folder.h"

namespace {

using app::ContentSource;
namespace fs = std::filesystem;

// A prefix with the program in bin/ and, when asked, its content installed beside it.
struct Prefix {
    // Must stay the first member: the two paths below are initialised from it, in declaration
    // order.
    testing_support::TempFolder folder;
    fs::path program = folder / "bin" / "zoopop";
    fs::path content = folder / "share" / "zoopop" / "content";

    explicit Prefix(bool installed) {
        fs::create_directories(program.parent_path());
        std::ofstream(program) << "";
        // Without an install, content still holds the path, but nothing exists there, not even
        // share/.
        if (installed) fs::create_directories(content);
    }
};

struct Case {
    const char* name;
    const char* option;
    const char* environment;
    const char* generatedEnvironment;
    bool installed;
    // Tells where root came from, not generated: with "/env/sounds" set beside an install it is
    // still Installed.
    ContentSource source;
    // What the roots must be; "<installed>" stands for the prefix's content folder.
    const char* root;
    // Chosen apart from root: option "/opt/mine" moves only root, so generated stays the installed
    // folder, or "/build/content" without an install.
    const char* generated;
};

const Case kCases[] = {
    {"option_wins_over_all", "/opt/mine", "/env/content", "", true, ContentSource::Option,
     "/opt/mine", "<installed>"},
    {"environment_wins_over_installed", "", "/env/content", "", true, ContentSource::Environment,
     "/env/content", "<installed>"},
    {"installed_layout_beside_the_program", "", "", "", true, ContentSource::Installed,
     "<installed>", "<installed>"},
    {"no_installed_layout_keeps_the_built_in_folders", "", "", "", false, ContentSource::BuiltIn,
     "/src/content", "/build/content"},
    {"option_without_installed_layout_keeps_built_sounds", "/opt/mine", "", "", false,
     ContentSource::Option, "/opt/mine", "/build/content"},
    {"environment_without_installed_layout", "", "/env/content", "", false,
     ContentSource::Environment, "/env/content", "/build/content"},
    {"generated_environment_overrides_installed_sounds", "", "", "/env/sounds", true,
     ContentSource::Installed, "<installed>", "/env/sounds"},
    {"generated_environment_overrides_built_sounds", "", "", "/env/sounds", false,
     ContentSource::BuiltIn, "/src/content", "/env/sounds"},
};

// Failures name the case, not its bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ContentRootChoice : public testing::TestWithParam<Case> {};

TEST_P(ContentRootChoice, PicksTheRootsInOrder) {
    const Case& c = GetParam();
    Prefix prefix(c.installed);
    app::ContentInputs in;
    in.option = c.option;
    in.environment = c.environment;
    in.generatedEnvironment = c.generatedEnvironment;
    in.program = prefix.program;
    in.builtIn.root = "/src/content";
    in.builtIn.generated = "/build/content";

    const app::ContentRoots roots = app::ChooseContentRoots(in);

    // The temporary folder is known only once the case runs, so the table holds a placeholder:
    // "<installed>" becomes prefix.content, while "/opt/mine" is taken as written.
    auto expected = [&](const char* text) {
        return std::string(text) == "<installed>" ? prefix.content : fs::path(text);
    };
    EXPECT_EQ(app::ToString(roots.source), std::string(app::ToString(c.source)));
    EXPECT_EQ(roots.root, expected(c.root));
    EXPECT_EQ(roots.generated, expected(c.generated));
}

// The case name becomes the test name's suffix, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ContentRootChoice, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file where the content folder should be is no installed layout.
TEST(ContentRoot, AFileInPlaceOfTheContentFolderIsNotAnInstall) {
    Prefix prefix(false);
    // An ofstream creates no directories; without this the file would not be written and the test
    // would pass merely because nothing is there.
    fs::create_directories(prefix.content.parent_path());
    std::ofstream(prefix.content) << "not a folder";
    app::ContentInputs in;
    in.program = prefix.program;
    in.builtIn.root = "/src/content";
    EXPECT_EQ(app::ChooseContentRoots(in).source, ContentSource::BuiltIn);
    EXPECT_EQ(app::ChooseContentRoots(in).root, fs::path("/src/content"));
}

// A program whose own file is unknown cannot be an install.
TEST(ContentRoot, NoProgramFileMeansTheBuiltInFolders) {
    app::ContentInputs in;
    in.builtIn.root = "/src/content";
    in.builtIn.generated = "/build/content";
    const app::ContentRoots roots = app::ChooseContentRoots(in);
    EXPECT_EQ(roots.source, ContentSource::BuiltIn);
    EXPECT_EQ(roots.generated, fs::path("/build/content"));
}

TEST(ContentRoot, InstalledFolderIsBesideTheProgramsFolder) {
    // Pure path work, no install needed: the file name and its folder are dropped, leaving "/usr",
    // and share/zoopop/content is appended.
    EXPECT_EQ(app::InstalledContentDir("/usr/bin/zoopop"), fs::path("/usr/share/zoopop/content"));
    EXPECT_EQ(app::InstalledContentDir("/opt/zoopop/bin/zoopop"),
              fs::path("/opt/zoopop/share/zoopop/content"));
}

// The test program itself is the running process: /proc/self/exe names it, whatever argv0 says.
TEST(ContentRoot, ProgramFileIsTheRunningProgram) {
    const fs::path self = app::ProgramFile("bogus-name");
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(self.is_absolute());
    // Compares the files themselves, following the link, so the two paths may be spelled
    // differently.
    EXPECT_TRUE(fs::equivalent(self, "/proc/self/exe"));
}

// Applying the choice hands both roots to the resource store, which then loads from them.
TEST(ContentRoot, UseContentRootsSetsTheResourceStore) {
    // Copies of the current roots, taken before UseContentRoots replaces them, so they can be set
    // again for later tests.
    const fs::path rootBefore = engine::Resources::root();
    const fs::path generatedBefore = engine::Resources::generatedRoot();
    testing_support::TempFolder folder;
    std::ofstream(folder / "greeting.txt") << "hello";

    const app::ContentRoots roots = app::UseContentRoots(folder.path().string(), nullptr);

    EXPECT_EQ(roots.source, ContentSource::Option);
    EXPECT_EQ(engine::Resources::root(), folder.path());
    // The asset is asked for without its extension; the file on disk is greeting.txt.
    auto text = engine::Resources::Load<engine::TextAsset>("greeting");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "hello");
    engine::Resources::SetRoot(rootBefore);
    engine::Resources::SetGeneratedRoot(generatedBefore);
}

}  // namespace
