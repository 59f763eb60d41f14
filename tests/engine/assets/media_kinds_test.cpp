// Reading sprites, atlases and sound clips from their files: a bad file costs that resource and
// one log line naming it, never the program.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/api.h"
#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "tests/support/temp_folder.h"

namespace engine::testing {
namespace {

// Makes a temporary folder the resource root, so each test loads only the files it writes.
class MediaKindsTest : public ::testing::Test {
protected:
    MediaKindsTest() { Resources::SetRoot(folder.path()); }
    ~MediaKindsTest() override {
        // The destructor's body runs before the members go, so the root leaves the folder while it
        // still exists. Clearing the cache keeps a name such as "art", used by every SVG case,
        // from giving a later test an old sprite.
        Resources::SetRoot(ZOOPOP_CONTENT_DIR);
        Resources::ClearCache();
    }

    void Write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, closed at the end of the statement, so the bytes are on file
        // before a Load reads them.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }

    Engine engine;
    testing_support::TempFolder folder;
    LogCapture logs;
};

struct SvgCase {
    // Also the test's name suffix, so it must be unique and hold only letters and digits.
    const char* why;
    const char* root;  // the root element's start tag
    bool loads;
    Vector2 size;
};

class SvgSizeTest : public MediaKindsTest, public ::testing::WithParamInterface<SvgCase> {};

TEST_P(SvgSizeTest, SizeComesFromTheRootElement) {
    const SvgCase& c = GetParam();
    // The inner rect has a size of its own as a decoy: "noSize" expects 0 x 0, not 4 x 4.
    Write("art.svg", std::string(c.root) + "<rect width=\"4\" height=\"4\"/></svg>");
    auto sprite = Resources::Load<Sprite>("art");
    if (!c.loads) {
        EXPECT_FALSE(sprite);
        EXPECT_EQ(logs.Count("sprite art (" + (folder / "art.svg").string() + "): "), 1);
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "not loaded"));
        return;
    }
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->pixelSize, c.size);
    // A missing size is no error either: "noSize" loads without a log line.
    EXPECT_TRUE(logs.lines().empty());
}

// Units are dropped without conversion, so "40pt" gives 40. A viewBox gives its third and fourth
// numbers: "-1,-1, 48,24" is 48 x 24. The 3 of "stroke-width" must not pass for a width. The forty
// digits come to about 1.2e39, beyond a float's largest value of about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, SvgSizeTest,
    ::testing::Values(
        SvgCase{"plain", R"(<svg width="64" height="32">)", true, {64, 32}},
        SvgCase{"units", R"(<svg width='12.5px' height='40pt'>)", true, {12.5f, 40}},
        SvgCase{"viewBox", R"(<svg viewBox="0 0 48 24">)", true, {48, 24}},
        SvgCase{"commas", R"(<svg viewBox="-1,-1, 48,24">)", true, {48, 24}},
        SvgCase{"strokeWidth", R"(<svg stroke-width="3" viewBox="0 0 10 20">)", true, {10, 20}},
        SvgCase{"noSize", R"(<svg>)", true, {0, 0}},
        SvgCase{"huge", R"(<svg width="100000" height="100000">)", true, {100000, 100000}},
        SvgCase{"dot", R"(<svg width="." height="16">)", false, {}},
        SvgCase{"fortyDigits",
                R"(<svg width="1234567890123456789012345678901234567890" height="1">)",
                false,
                {}},
        SvgCase{"negative", R"(<svg width="-5" height="5">)", false, {}},
        SvgCase{"twoDots", R"(<svg width="1.2.3" height="5">)", false, {}},
        SvgCase{"shortViewBox", R"(<svg viewBox="0 0 48">)", false, {}},
        SvgCase{"dotViewBox", R"(<svg viewBox="0 0 . 24">)", false, {}}),
    [](const auto& info) { return std::string(info.param.why); });

TEST_F(MediaKindsTest, PngSizeComesFromItsHeader) {
    std::string header = "\x89PNG\r\n\x1a\n";
    // The explicit lengths keep the zero bytes, which would otherwise end the string early.
    header += std::string("\0\0\0\x0dIHDR", 8);
    header += std::string("\0\0\x01\x00\0\0\0\x30", 8);  // 256 x 48
    Write("wide.png", header);
    // Signature 8, chunk length and name 8, width 4: the 20 bytes end just before the height, and
    // half a size counts as none.
    Write("short.png", header.substr(0, 20));
    auto wide = Resources::Load<Sprite>("wide");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->pixelSize, (Vector2{256, 48}));
    auto cut = Resources::Load<Sprite>("short");
    ASSERT_TRUE(cut);  // loads with no size: it is refused, logged, when drawn
    EXPECT_EQ(cut->pixelSize, (Vector2{0, 0}));
}

TEST_F(MediaKindsTest, AnAtlasNeedsASpritesObjectAndKeepsItsNames) {
    // The first file is valid JSON of the wrong shape and the second is cut off; both must end in
    // the same log message.
    Write("list.atlas.json", "[1, 2]");
    Write("broken.atlas.json", "{\"sprites\": ");
    Write("mixed.atlas.json", R"({"sprites": {"a": 3, "b": "Sprites/b"}})");
    EXPECT_FALSE(Resources::Load<SpriteAtlas>("list"));
    EXPECT_FALSE(Resources::Load<SpriteAtlas>("broken"));
    EXPECT_EQ(logs.Count("needs a \"sprites\" object"), 2);
    auto mixed = Resources::Load<SpriteAtlas>("mixed");
    ASSERT_TRUE(mixed);
    // A value that is not a string costs only its own entry; the rest of the atlas stays usable.
    EXPECT_FALSE(mixed->paths.contains("a"));
    EXPECT_EQ(mixed->paths.at("b"), "Sprites/b");
}

std::string U32(uint32_t v) {
    // Lowest byte first, as RIFF files store numbers: 8000 is 0x1F40 and becomes 40 1F 00 00. The
    // braces list four characters, so zero bytes are kept.
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
            static_cast<char>(v >> 24)};
}

struct WaveCase {
    const char* why;
    std::string bytes;
    // In seconds; 0 where the header cannot give a length.
    float length;
};

class WaveLengthTest : public ::testing::TestWithParam<WaveCase> {};

TEST_P(WaveLengthTest, ReadsTheHeaderOrGivesZero) {
    // Exactly the bytes of the case, so a read past them is caught by the address checker.
    const std::string exact(GetParam().bytes.begin(), GetParam().bytes.end());
    EXPECT_FLOAT_EQ(WaveLength(exact), GetParam().length);
}

// The RIFF size field is left at 0 throughout, so the length must be found without it.
const std::string kRiff = "RIFF" + U32(0) + "WAVE";
// A "fmt " chunk of 16 bytes at 8000 bytes a second.
const std::string kFormat = "fmt " + U32(16) + std::string("\1\0\1\0", 4) + U32(8000) + U32(8000) +
                            std::string("\1\0\x08\0", 4);

// Length is the data chunk's size over the byte rate: 4000 / 8000 = 0.5 and 16000 / 8000 = 2. No
// samples follow, so only the header can be the source. The 3-byte LIST chunk takes 4 bytes;
// without skipping the pad, "fmt " would be looked for one byte early. In "hugeChunk", 12 + 8 +
// 0xFFFFFFF8 wraps in 32 bits to 12, the same chunk again.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaveLengthTest,
    ::testing::Values(
        WaveCase{"whole", kRiff + kFormat + "data" + U32(4000), 0.5f},
        WaveCase{"oddChunkIsPadded",
                 kRiff + "LIST" + U32(3) + "abc" + '\0' + kFormat + "data" + U32(16000), 2.0f},
        WaveCase{"notRiff", "RIFX" + U32(0) + "WAVE", 0},
        WaveCase{"noFormat", kRiff + "data" + U32(4000), 0},
        // The format chunk's byte rate lies past the end of the file.
        WaveCase{"cutFormat",
                 kRiff + "fmt " + U32(16) + std::string("\1\0\1\0", 4) + U32(8000) + "\x40", 0},
        // A chunk claiming almost 4 GB: the next chunk is past the end, not back at the start.
        WaveCase{"hugeChunk", kRiff + "junk" + U32(0xFFFFFFF8u) + kFormat, 0}),
    [](const auto& info) { return std::string(info.param.why); });

}  // namespace
}  // namespace engine::testing
