// A store whose table declares a column of another type converts what is written into it, and
// the next start would find rows it cannot read: such a store is damaged from the start.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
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

struct ColumnTypeCase {
    const char* name;
    const char* columns;  // of an empty table, in a file that is otherwise ours
};

void PrintTo(const ColumnTypeCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsColumnTypeTest : public testing::TestWithParam<ColumnTypeCase> {
protected:
    void SetUp() override { WallClock::SetFake({2026, 12, 24, 9, 30, 0}); }
    void TearDown() override { WallClock::ClearFake(); }

    testing_support::TempFolder folder_;
    const fs::path file_ = folder_ / Settings::kFileName;
};

TEST_P(SettingsColumnTypeTest, StoreIsMovedAsideAndWritesLastAcrossARestart) {
    const StoreIdentity ours;
    Exec(file_, "PRAGMA application_id=" + std::to_string(ours.applicationId) +
                    "; PRAGMA user_version=" + std::to_string(Settings::kSchemaVersion) +
                    "; CREATE TABLE settings(" + GetParam().columns + ") WITHOUT ROWID;");

    LogCapture log;
    {
        auto settings = Settings::Open(file_);
        ASSERT_FALSE(settings->inMemory());
        // Each one is converted by some column type: a kind, a number text, a number key.
        settings->SetInt("Lifes", 3);
        settings->SetString("Note", "12");
        settings->SetFloat("7", 0.5f);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "is damaged (the settings table has the wrong shape); moved it to " +
                                 (folder_ / "settings.db.damaged-20261224-093000").string()));

    auto settings = Settings::Open(file_);
    EXPECT_EQ(settings->GetInt("Lifes"), 3);
    EXPECT_EQ(settings->GetString("Note"), "12");
    EXPECT_EQ(settings->GetFloat("7"), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, SettingsColumnTypeTest,
    testing::Values(
        ColumnTypeCase{"KindAsText", "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value"},
        ColumnTypeCase{"KindAsReal", "key TEXT PRIMARY KEY NOT NULL, kind REAL NOT NULL, value"},
        ColumnTypeCase{"ValueAsNumber",
                       "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NUMERIC"},
        ColumnTypeCase{"KeyAsNumber",
                       "key NUMERIC PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value"}),
    [](const testing::TestParamInfo<ColumnTypeCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace engine
