/*
 * Checks that Settings keeps typed values in an SQLite file across restarts and copes with a file
 * it cannot use. A damaged or foreign file is moved aside under a dated name and an empty store
 * takes its place; a path that cannot hold a file leads to a store in memory. Writes that fail
 * stay readable and are saved by the next write that works. The tests use a fresh folder and a
 * stopped clock, so the dated names are known beforehand, and they often open the file a second
 * time to see what really reached the disk.
 */
#include "engine/settings/settings.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "tests/engine/settings/store_file.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace testing_store;

// Reads through a connection of its own, so it sees what is committed to the file and not what a
// Settings object holds in memory. It gives the first column of the first row as text, or an empty
// string if the query cannot be prepared or has no row.
std::string QueryText(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        // Copied before the statement is finalized, since SQLite frees the text with it.
        result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

// Each comparison adds 1 for an error and 0 for any other level, so warnings and notes are not
// counted.
int ErrorLines(const LogCapture& log) {
    int count = 0;
    for (const LogLine& line : log.lines()) count += line.level == LogLevel::Error;
    return count;
}

/// Sets or unsets an environment variable for one test and restores it.
class ScopedEnv {
public:
    // A null value unsets the variable, which is not the same as setting it to an empty text. Only
    // the pointer to the name is kept, so the name must outlive this object; the tests pass
    // literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old text is copied, because a later setenv may change or free the storage that
        // getenv points to. If the variable was not set, old_ stays without a value and the
        // destructor unsets it again.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, perhaps after another test had set it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

/// The program the stores of these tests belong to.
const StoreIdentity kGame{"Test Game", 0x54455354};

class SettingsTest : public testing::Test {
protected:
    // The stopped clock fixes the date in the name of a moved store: 2026-12-23 10:15:00 becomes
    // "20261223-101500". It also makes two moves in one test fall into the same second.
    void SetUp() override { WallClock::SetFake({2026, 12, 23, 10, 15, 0}); }
    void TearDown() override { WallClock::ClearFake(); }

    static std::unique_ptr<Settings> Open(const fs::path& file) {
        return Settings::Open(file, kGame);
    }

    /// Writes a store header of the program `applicationId` plus `sql` into the file.
    void MakeStore(const std::string& sql, int version = Settings::kSchemaVersion,
                   int applicationId = kGame.applicationId) {
        // Both numbers live in the header of the database file, so they are there even when `sql`
        // creates no settings table.
        Exec(file_, "PRAGMA application_id=" + std::to_string(applicationId) +
                        "; PRAGMA user_version=" + std::to_string(version) + ";" + sql);
    }

    // The suffix goes after the date: "-wal" gives "settings.db.damaged-20261223-101500-wal", and
    // "-2" gives the name of a second damaged store.
    fs::path MovedPath(const std::string& suffix = "") const {
        return folder_ / ("settings.db.damaged-20261223-101500" + suffix);
    }

    /// The new store at the original path is empty, file backed and keeps what is written.
    void ExpectFreshWritableStore(std::unique_ptr<Settings> settings) {
        ASSERT_FALSE(settings->inMemory());
        EXPECT_EQ(settings->path(), file_);
        // Some of the damaged stores do hold a "Lifes" row, so its absence shows that nothing was
        // carried over from them.
        EXPECT_FALSE(settings->HasKey("Lifes"));
        EXPECT_EQ(settings->GetInt("Lifes", 5), 5);
        settings->SetInt("Lifes", 2);
        // Closes the store first, so that the next one has to read the value from the file.
        settings.reset();
        LogCapture log;
        // Reading 2 and not the default 5 proves that the write was kept. The log must stay free
        // of errors, so the new store also passes the checks made when it is opened.
        EXPECT_EQ(Open(file_)->GetInt("Lifes", 5), 2);
        EXPECT_EQ(ErrorLines(log), 0);
    }

    testing_support::TempFolder folder_;
    const fs::path file_ = folder_ / Settings::kFileName;
};

TEST_F(SettingsTest, ValuesSurviveClosingAndReopening) {
    LogCapture log;
    {
        auto settings = Open(file_);
        ASSERT_FALSE(settings->inMemory());
        EXPECT_EQ(settings->path(), file_);
        settings->SetInt("Lifes", 3);
        settings->SetInt("Gems", INT_MAX);
        settings->SetInt("Low", INT_MIN);
        // Both floats must come back bit for bit, because they are compared with == and not with a
        // tolerance.
        settings->SetFloat("RestLifeTimer", 959.5f);
        settings->SetFloat("Tiny", 1e-30f);
        // SQLite turns a NaN into NULL when it is bound as a number, so it cannot come back as a
        // plain stored number. It is read with isnan below because a NaN is not equal even to
        // itself.
        settings->SetFloat("NaN", std::nanf(""));
        settings->SetFloat("Infinity", -INFINITY);
        settings->SetString("DateOfExit", "2013-10-01 10:00:00");
        settings->SetString("Empty", "");
        // The lengths are given because a string made from a plain literal would end at the first
        // zero byte. "nul\0key" has 3 + 1 + 3 = 7 bytes, and both key and value must keep what
        // follows the zero.
        settings->SetString(std::string("nul\0key", 7), std::string("a\0b", 3));
        settings->SetString("Unicode", "Zoo\xC3\xB6p \xF0\x9F\x90\xB8");
        settings->SetInt("", 9);
        settings->SetInt("Lifes", 4);  // the last write wins
    }
    auto settings = Open(file_);
    EXPECT_EQ(settings->GetInt("Lifes"), 4);
    EXPECT_EQ(settings->GetInt("Gems"), INT_MAX);
    EXPECT_EQ(settings->GetInt("Low"), INT_MIN);
    EXPECT_EQ(settings->GetFloat("RestLifeTimer"), 959.5f);
    EXPECT_EQ(settings->GetFloat("Tiny"), 1e-30f);
    EXPECT_TRUE(std::isnan(settings->GetFloat("NaN")));
    EXPECT_EQ(settings->GetFloat("Infinity"), -INFINITY);
    EXPECT_EQ(settings->GetString("DateOfExit"), "2013-10-01 10:00:00");
    EXPECT_TRUE(settings->HasKey("Empty"));
    EXPECT_EQ(settings->GetString("Empty", "default"), "");
    EXPECT_EQ(settings->GetString(std::string("nul\0key", 7)), std::string("a\0b", 3));
    EXPECT_EQ(settings->GetString("Unicode"), "Zoo\xC3\xB6p \xF0\x9F\x90\xB8");
    EXPECT_EQ(settings->GetInt(""), 9);
    EXPECT_EQ(ErrorLines(log), 0);
}

TEST_F(SettingsTest, FileCarriesTheProgramsIdentityInWalMode) {
    // The store is a temporary and closes at the end of this statement, before the file is
    // queried.
    Open(file_)->SetInt("Lifes", 3);
    // WAL mode is recorded in the file itself, so a new connection reports it without having set
    // it.
    EXPECT_EQ(QueryText(file_, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(QueryText(file_, "PRAGMA application_id"), std::to_string(kGame.applicationId));
    EXPECT_EQ(QueryText(file_, "PRAGMA user_version"), std::to_string(Settings::kSchemaVersion));
}

TEST_F(SettingsTest, EveryWriteIsCommittedAtOnce) {
    auto settings = Open(file_);
    settings->SetFloat("RestLifeTimer", 12.5f);
    // Another connection sees it while the store is still open: nothing waits for a close.
    EXPECT_EQ(QueryText(file_, "SELECT value FROM settings WHERE key = 'RestLifeTimer'"), "12.5");
}

TEST_F(SettingsTest, KeyReadAsAnotherKindYieldsTheDefault) {
    // The same checks run twice, once on the store that wrote the values and once on one that
    // loaded them. The kind must therefore be saved with the value and not only be known in
    // memory.
    auto expectKinds = [](Settings& settings) {
        EXPECT_EQ(settings.GetFloat("int", -1.0f), -1.0f);
        EXPECT_EQ(settings.GetString("int", "d"), "d");
        EXPECT_EQ(settings.GetInt("float", -1), -1);
        EXPECT_EQ(settings.GetString("float", "d"), "d");
        EXPECT_EQ(settings.GetInt("string", -1), -1);
        EXPECT_EQ(settings.GetFloat("string", -1.0f), -1.0f);
        EXPECT_TRUE(settings.HasKey("string"));
        EXPECT_EQ(settings.GetInt("replaced", -1), 1);
        EXPECT_EQ(settings.GetString("replaced", "d"), "d");
    };
    {
        auto settings = Open(file_);
        settings->SetInt("int", 7);
        settings->SetFloat("float", 2.5f);
        // The text looks like a number on purpose: GetInt must give its default and not convert it
        // to 12.
        settings->SetString("string", "12");
        settings->SetString("replaced", "text");
        settings->SetInt("replaced", 1);  // a write of another kind replaces the kind too
        SCOPED_TRACE("as written");
        expectKinds(*settings);
    }
    SCOPED_TRACE("after reopening");
    expectKinds(*Open(file_));
}

TEST_F(SettingsTest, MissingKeyYieldsTheDefault) {
    auto settings = Open(file_);
    EXPECT_FALSE(settings->HasKey("Lifes"));
    EXPECT_EQ(settings->GetInt("Lifes"), 0);
    EXPECT_EQ(settings->GetInt("Lifes", 5), 5);
    EXPECT_EQ(settings->GetFloat("RestLifeTimer"), 0.0f);
    EXPECT_EQ(settings->GetString("time", "2013 - 10 - 01 10:00:00"), "2013 - 10 - 01 10:00:00");
    EXPECT_EQ(settings->GetString("DateOfExit"), "");
}

TEST_F(SettingsTest, HasKeyDeleteKeyAndDeleteAllPersist) {
    {
        auto settings = Open(file_);
        settings->SetInt("a", 1);
        settings->SetFloat("b", 2);
        settings->SetString("c", "3");
        EXPECT_TRUE(settings->HasKey("a"));
        settings->DeleteKey("a");
        // Deleting a key that does not exist does nothing, and the store goes on working.
        settings->DeleteKey("never-written");
        EXPECT_FALSE(settings->HasKey("a"));
        EXPECT_EQ(settings->GetInt("a", -1), -1);
    }
    {
        // A new store object, so a deletion that had only been made in memory would show up here
        // as a key that is back.
        auto settings = Open(file_);
        EXPECT_FALSE(settings->HasKey("a"));
        EXPECT_TRUE(settings->HasKey("b"));
        EXPECT_TRUE(settings->HasKey("c"));
        settings->DeleteAll();
        EXPECT_FALSE(settings->HasKey("b"));
        EXPECT_FALSE(settings->HasKey("c"));
        // Written after DeleteAll to show that it empties the table but leaves a store that can
        // still save.
        settings->SetInt("after", 1);
    }
    auto settings = Open(file_);
    EXPECT_FALSE(settings->HasKey("b"));
    EXPECT_FALSE(settings->HasKey("c"));
    EXPECT_EQ(settings->GetInt("after"), 1);
}

TEST_F(SettingsTest, OpenCreatesParentFolders) {
    // Neither "a" nor "b" exists yet, so more than one level has to be created.
    fs::path nested = folder_ / "a" / "b" / "settings.db";
    auto settings = Open(nested);
    EXPECT_FALSE(settings->inMemory());
    settings->SetInt("x", 1);
    EXPECT_TRUE(fs::is_regular_file(nested));
}

TEST_F(SettingsTest, GarbageFileIsMovedAsideWithItsCompanions) {
    // Longer than the 100-byte header of an SQLite file, so the content is refused and not the
    // length.
    const std::string garbage(5000, '\x5a');
    const std::string garbageWal = "not a write-ahead log";
    WriteBytes(file_, garbage);
    // SQLite finds these companions by the name of the database. If they stayed behind they would
    // lie beside the new store as if they were its own, so they must move along with the old file.
    WriteBytes(folder_ / "settings.db-wal", garbageWal);
    WriteBytes(folder_ / "settings.db-shm", "shm");

    LogCapture log;
    auto settings = Open(file_);

    // One damaged store gives one error line, although three files are moved.
    ASSERT_EQ(ErrorLines(log), 1);
    EXPECT_EQ(log.lines().back().text, "Settings: the store " + file_.string() +
                                           " is damaged (file is not a database); moved it to " +
                                           MovedPath().string() + " and started an empty store");
    EXPECT_EQ(ReadBytes(MovedPath()), garbage);
    EXPECT_EQ(ReadBytes(MovedPath("-wal")), garbageWal);
    EXPECT_EQ(ReadBytes(MovedPath("-shm")), "shm");
    ExpectFreshWritableStore(std::move(settings));
}

TEST_F(SettingsTest, SecondDamagedFileInTheSameSecondGetsACounter) {
    WriteBytes(file_, "first garbage, long enough to be read as a header........................");
    // This open moves the first file and puts a fresh store in its place, which is closed at once
    // so that the next line can overwrite it.
    Open(file_).reset();
    WriteBytes(file_, "second garbage, long enough to be read as a header.......................");
    LogCapture log;
    auto settings = Open(file_);
    // The clock has not moved, so the dated name is taken. The second file gets "-2" and the first
    // is not overwritten, as the two reads below confirm.
    EXPECT_TRUE(log.Contains(LogLevel::Error, MovedPath("-2").string()));
    EXPECT_EQ(ReadBytes(MovedPath()).substr(0, 5), "first");
    EXPECT_EQ(ReadBytes(MovedPath("-2")).substr(0, 6), "second");
    EXPECT_FALSE(settings->inMemory());
}

// One way to spoil a store: `applicationId` and `version` go into the header, `sql` builds the
// content, and `reason` is the text expected in brackets in the log line.
struct DamagedStore {
    const char* name;
    int applicationId;  // 0: a database of no program
    int version;
    const char* sql;
    const char* reason;
};

TEST_F(SettingsTest, DamagedOrForeignDatabaseIsMovedAside) {
    const int kOurs = kGame.applicationId;
    const char* kTable =
        "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
    // Most cases break one rule and keep the others, so the reason can only come from that rule.
    // The first breaks several and is reported as foreign, so the identity counts before the shape
    // of the table. In the case with kind 9, the row before it is valid and the message still
    // names 'odd': one bad row condemns the whole store. In the last case kind 1 stands for a
    // whole number, so the text 'three' does not fit it.
    const DamagedStore cases[] = {
        {"foreign database", 0, 0, "CREATE TABLE scores(name, points);",
         "not a settings store of Test Game"},
        {"another program's store", 0x4F544852, 1, kTable, "not a settings store of Test Game"},
        {"no table", kOurs, 1, "CREATE TABLE other(x);", "the settings table is missing"},
        {"column missing", kOurs, 1, "CREATE TABLE settings(key TEXT PRIMARY KEY, value);",
         "the settings table has the wrong shape"},
        {"no primary key", kOurs, 1, "CREATE TABLE settings(key TEXT, kind INTEGER, value);",
         "the settings table has the wrong shape"},
        {"unknown version", kOurs, 7, kTable, "unknown schema version 7"},
        {"unknown kind", kOurs, 1,
         "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
         "INSERT INTO settings VALUES('Lifes', 1, 3), ('odd', 9, 1);",
         "the settings table holds an invalid row (key 'odd')"},
        {"value of another kind", kOurs, 1,
         "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
         "INSERT INTO settings VALUES('Lifes', 1, 'three');",
         "the settings table holds an invalid row (key 'Lifes')"},
    };
    for (const DamagedStore& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty folder. With the clock stopped, the moved file of the
        // case before would still hold the dated name, and this one would get "-2".
        fs::remove_all(folder_.path());
        fs::create_directories(folder_.path());
        MakeStore(c.sql, c.version, c.applicationId);
        // Taken before the store is opened, to show that the checks themselves change nothing in a
        // damaged file.
        const std::string before = ReadBytes(file_);

        LogCapture log;
        auto settings = Open(file_);

        ASSERT_EQ(ErrorLines(log), 1);
        EXPECT_EQ(log.lines().back().text,
                  "Settings: the store " + file_.string() + " is damaged (" + c.reason +
                      "); moved it to " + MovedPath().string() + " and started an empty store");
        EXPECT_EQ(ReadBytes(MovedPath()), before);  // kept as it was
        ExpectFreshWritableStore(std::move(settings));
    }
}

TEST_F(SettingsTest, CorruptPagesAreMovedAside) {
    {
        auto settings = Open(file_);
        // Enough rows to fill several pages, so that there is something to spoil behind the first
        // one.
        for (int i = 0; i < 300; ++i) settings->SetString("key" + std::to_string(i), "value");
    }
    // If a write-ahead log were left, SQLite could read good pages from it and never meet the
    // bytes changed below.
    ASSERT_FALSE(fs::exists(folder_ / "settings.db-wal"));  // checkpointed on close
    std::string bytes = ReadBytes(file_);
    ASSERT_GT(bytes.size(), 3u * 4096);
    // Overwrites bytes 4096 to 12287, which are the second and third pages at 4096 bytes each. The
    // first page, with the header and the table list, stays whole, so the file still looks like a
    // database of this program and the damage is found only deeper in. The pattern runs 0, 31, 62
    // and so on, cut to one byte.
    for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 31);
    WriteBytes(file_, bytes);

    LogCapture log;
    auto settings = Open(file_);

    ASSERT_EQ(ErrorLines(log), 1);
    // The reason in the brackets is left open here, as it depends on what SQLite meets first.
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Settings: the store " + file_.string() + " is damaged ("));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "moved it to " + MovedPath().string()));
    EXPECT_EQ(ReadBytes(MovedPath()), bytes);
    ExpectFreshWritableStore(std::move(settings));
}

TEST_F(SettingsTest, FailingWriteIsLoggedOnceAndTheValueKept) {
    auto settings = Open(file_);
    settings->SetInt("Lifes", 5);

    // Another program holds the write lock: every write fails (busy) until it lets go.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, without waiting for a first write. In WAL mode
    // others can still read.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    // Writes 960, 959, 958, 957 and 956, so 956 is the value that must be kept.
    for (int frame = 0; frame < 5; ++frame) settings->SetFloat("RestLifeTimer", 960.0f - frame);
    settings->DeleteKey("Lifes");
    settings->SetString("DateOfExit", "2013-10-01 10:00:00");

    // Seven changes have failed by now, five floats, a deletion and a string, but a value written
    // every frame must not fill the log.
    ASSERT_EQ(ErrorLines(log), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Settings: could not save to " + file_.string() +
                                                  " (database is locked)"));
    EXPECT_EQ(settings->GetFloat("RestLifeTimer"), 956.0f);  // readable for this run
    // The row is still in the file, yet a failed deletion counts for this run just as a failed
    // write does.
    EXPECT_FALSE(settings->HasKey("Lifes"));

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // This one write also brings the earlier changes to the file: the last float, the string and
    // the deletion of "Lifes". The reopened store below checks all of them.
    settings->SetInt("Gems", 10);  // works again: everything this run kept is saved
    EXPECT_TRUE(log.Contains(LogLevel::Info, "saving to " + file_.string() + " works again"));
    settings.reset();

    auto reopened = Open(file_);
    EXPECT_EQ(reopened->GetFloat("RestLifeTimer"), 956.0f);
    EXPECT_EQ(reopened->GetString("DateOfExit"), "2013-10-01 10:00:00");
    EXPECT_EQ(reopened->GetInt("Gems"), 10);
    EXPECT_FALSE(reopened->HasKey("Lifes"));

    // A second failure later is reported again.
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Cleared so that the count below starts from nothing. Two failed writes under the new lock
    // again give a single line.
    log.Clear();
    reopened->SetInt("Gems", 11);
    reopened->SetInt("Gems", 12);
    EXPECT_EQ(ErrorLines(log), 1);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST_F(SettingsTest, UnusableFileFallsBackToMemory) {
    // The parent "folder" is a regular file, so nothing can be created under it.
    WriteBytes(folder_ / "blocker", "x");
    // Two kinds of unusable path: one whose parent is a file, and one that is itself a folder.
    // Neither is a damaged store, so nothing is moved.
    const fs::path impossible = folder_ / "blocker" / "settings.db";
    const fs::path directory = folder_ / "a-folder";
    fs::create_directories(directory);
    for (const fs::path& file : {impossible, directory}) {
        SCOPED_TRACE(file.string());
        LogCapture log;
        auto settings = Open(file);
        // Open never answers with null here, so a program can go on without a check of its own.
        ASSERT_NE(settings, nullptr);
        EXPECT_TRUE(settings->inMemory());
        // An empty path tells the caller that no file stands behind this store.
        EXPECT_TRUE(settings->path().empty());
        EXPECT_EQ(ErrorLines(log), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "using an in-memory store for this run"));
        settings->SetInt("Lifes", 4);
        EXPECT_EQ(settings->GetInt("Lifes"), 4);
    }
    EXPECT_TRUE(fs::is_directory(directory));  // left alone, not moved aside
}

TEST_F(SettingsTest, InMemoryStoreWritesNoFile) {
    auto settings = Settings::OpenInMemory();
    auto other = Settings::OpenInMemory();
    EXPECT_TRUE(settings->inMemory());
    EXPECT_TRUE(settings->path().empty());
    settings->SetInt("Lifes", 3);
    settings->SetFloat("RestLifeTimer", 1.5f);
    settings->SetString("DateOfExit", "x");
    EXPECT_EQ(settings->GetInt("Lifes"), 3);
    EXPECT_EQ(settings->GetFloat("RestLifeTimer"), 1.5f);
    EXPECT_EQ(settings->GetString("DateOfExit"), "x");
    // The rule about kinds holds in memory too: a whole number read as a float gives the default.
    EXPECT_EQ(settings->GetFloat("Lifes", -1.0f), -1.0f);
    EXPECT_FALSE(other->HasKey("Lifes"));  // every in-memory store is its own
    settings->DeleteKey("Lifes");
    EXPECT_FALSE(settings->HasKey("Lifes"));
    settings->DeleteAll();
    EXPECT_FALSE(settings->HasKey("DateOfExit"));
    EXPECT_TRUE(fs::is_empty(folder_.path()));
}

// The two variables and the folder they should lead to. Null and an empty text are kept apart,
// because a variable can be set and still be empty.
struct FolderCase {
    const char* xdg;   // null: unset
    const char* home;  // null: unset
    const char* expected;
};

TEST(SettingsFolderTest, DefaultFolderFollowsXdgThenHome) {
    // Only an absolute XDG_DATA_HOME is used. When it is empty, unset or relative, the folder goes
    // under HOME with ".local/share" in between, so "/home/ann" gives
    // "/home/ann/.local/share/somegame".
    const FolderCase cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/somegame"},
        {"", "/home/ann", "/home/ann/.local/share/somegame"},
        {nullptr, "/home/ann", "/home/ann/.local/share/somegame"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/somegame"},  // XDG: must be absolute
    };
    for (const FolderCase& c : cases) {
        // The null test is needed because a null pointer cannot be added to a string.
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)"));
        // Both objects end with each pass of the loop, so the next case starts from the real
        // environment.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Settings::DefaultFolder("somegame"), fs::path(c.expected));
        EXPECT_EQ(Settings::DefaultFile("somegame"), fs::path(c.expected) / "settings.db");
    }
}

TEST(SettingsFolderTest, NoHomeVariableUsesThePasswordDatabase) {
    // The expected folder comes from the same user entry, so the test holds for whichever user
    // runs it.
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    // HOME is set but empty, and this must count as missing; otherwise the result would be a path
    // relative to the working folder.
    ScopedEnv home("HOME", "");
    EXPECT_EQ(Settings::DefaultFolder("somegame"),
              fs::path(entry->pw_dir) / ".local/share/somegame");
}

}  // namespace
}  // namespace engine
