// A store whose keys are out of order on disk passes SQLite's quick check, but a write into it
// adds a second row for its key, and the next start reads the old value back.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/settings/settings.h"
#include "tests/engine/settings/store_file.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace testing_store;

struct KeyOrderCase {
    const char* name;
    const char* from;  // a stored key, renamed in place on disk...
    const char* to;    // ...to this one of the same length, which is then written
};

void PrintTo(const KeyOrderCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsKeyOrderTest : public testing::TestWithParam<KeyOrderCase> {
protected:
    void SetUp() override { WallClock::SetFake({2026, 12, 24, 9, 30, 0}); }
    void TearDown() override { WallClock::ClearFake(); }

    testing_support::TempFolder folder_;
    const fs::path file_ = folder_ / Settings::kFileName;
    const fs::path moved_ = folder_ / "settings.db.damaged-20261224-093000";
};

TEST_P(SettingsKeyOrderTest, StoreIsMovedAsideAndWritesLastAcrossARestart) {
    const KeyOrderCase& c = GetParam();
    {
        auto settings = Settings::Open(file_);
        ASSERT_FALSE(settings->inMemory());
        settings->SetInt("key1", 1);
        settings->SetInt("key2", 2);
        settings->SetInt("key3", 3);
    }
    std::string bytes = ReadBytes(file_);  // closing folded the journal in
    const std::size_t at = bytes.find(c.from);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find(c.from, at + 1), std::string::npos);
    bytes.replace(at, std::string(c.to).size(), c.to);
    WriteBytes(file_, bytes);

    LogCapture log;
    {
        auto settings = Settings::Open(file_);
        ASSERT_FALSE(settings->inMemory());
        EXPECT_FALSE(settings->HasKey(c.to));
        settings->SetInt(c.to, 7);
    }
    EXPECT_EQ(Settings::Open(file_)->GetInt(c.to), 7);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "is damaged (integrity check failed: row not in "
                             "PRIMARY KEY order for settings); moved it to " +
                                 moved_.string()));
    EXPECT_TRUE(ReadBytes(moved_) == bytes) << "the damaged store is kept as it was";
}

INSTANTIATE_TEST_SUITE_P(Damage, SettingsKeyOrderTest,
                         testing::Values(KeyOrderCase{"KeyOutOfOrder", "key3", "key0"},
                                         KeyOrderCase{"KeyTwice", "key3", "key2"}),
                         [](const testing::TestParamInfo<KeyOrderCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace engine
