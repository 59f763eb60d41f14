/*
 * Holds typed settings in a memory cache backed by an SQLite file. Reads use the cache alone; a
 * write changes the cache first and then the file, so a store that cannot be opened or written
 * still serves the run. Opening checks the file and loads it in one transaction, then sets the
 * journal and prepares the statements; a damaged file is moved aside and a new one started. A null
 * db_ means memory only. After a failed write failing_ is set, and further changes rewrite the
 * whole cache through Resync until that succeeds.
 */
#include "engine/settings/settings.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr int kBusyTimeoutMs = 50;  // writes are tiny: only another game process can hold the lock
// Opening waits longer: another start of the program may be checking or creating the store.
constexpr int kOpenBusyTimeoutMs = 5000;
constexpr int kOpenRetryMs = 2;
// Files SQLite may keep beside a database; they belong to it and have to move with it.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

// Stored in the kind column. Each number is the index of the type in Value plus one, which
// WriteValue relies on, so reordering either one would make existing stores unreadable.
enum Kind : int { kKindInt = 1, kKindFloat = 2, kKindString = 3 };

/// A pointer SQLite accepts for a possibly empty view (a null pointer would bind NULL).
const char* Data(std::string_view text) {
    return text.data() != nullptr ? text.data() : "";
}

// Extended result codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) masks to
// 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

// Does not follow links, so a dangling link still counts as there and its name is not taken for
// free. An error other than a missing file counts as absent.
bool Exists(const fs::path& file) {
    std::error_code ec;
    return fs::symlink_status(file, ec).type() != fs::file_type::not_found &&
           !(ec && ec != std::errc::no_such_file_or_directory);
}

// A lone companion also makes a name taken, since a database moved to that name could pick it up
// as its own.
bool AnyExists(const fs::path& file) {
    if (Exists(file)) return true;
    for (const char* suffix : kCompanions) {
        if (Exists(WithSuffix(file, suffix))) return true;
    }
    return false;
}

/// Renames a damaged store (and its companions) to `<name>.damaged-YYYYMMDD-HHMMSS[-N]` in its
/// folder. Returns the new path, or nullopt with `error` set; when the main file could not be
/// moved nothing has changed.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    DateTime now = WallClock::Now();
    std::string base =
        fmt::format("{}.damaged-{:04}{:02}{:02}-{:02}{:02}{:02}", file.filename().string(),
                    now.year, now.month, now.day, now.hour, now.minute, now.second);
    fs::path target = file.parent_path() / base;
    // The first clash gives "-2", then "-3" and so on; the limit keeps the loop from running
    // without end.
    for (int counter = 2; AnyExists(target); ++counter) {
        if (counter > 10000) {
            error = "no free name to move it to";
            return std::nullopt;
        }
        target = file.parent_path() / fmt::format("{}-{}", base, counter);
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // The -wal file may hold committed data that is not yet in the main file, so it takes the
    // matching new name, where SQLite finds it when the kept copy is opened.
    for (const char* suffix : kCompanions) {
        fs::path companion = WithSuffix(file, suffix);
        if (!Exists(companion)) continue;
        fs::rename(companion, WithSuffix(target, suffix), ec);
        if (!ec) continue;
        // A companion left behind would be applied to the new store: it must go.
        std::error_code removeError;
        fs::remove(companion, removeError);
        if (removeError) {
            error = fmt::format("moved the database to {} but not {} ({})", target.string(),
                                companion.string(), ec.message());
            return std::nullopt;
        }
    }
    return target;
}

/// False when the file exists, is not empty and does not start with the SQLite header.
bool LooksLikeDatabase(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return true;  // missing (created afresh) or not a file
    std::uintmax_t size = fs::file_size(file, ec);
    // An empty file is a valid new database to SQLite, which fills in the header on the first
    // write.
    if (ec || size == 0) return true;
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;  // unreadable: SQLite reports why
    // The length is given because the header ends in a NUL that a plain C string would drop: 15
    // characters and the NUL make 16 bytes.
    static constexpr std::string_view kHeader("SQLite format 3\0", 16);
    std::array<char, kHeader.size()> head{};
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the header fails on the count, before the bytes are compared.
    return static_cast<std::size_t>(in.gcount()) == head.size() &&
           std::string_view(head.data(), head.size()) == kHeader;
}

/// Runs a statement that yields one integer (a pragma); sets rc to the SQLite result.
std::optional<long long> QueryInt(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return std::nullopt;
    std::optional<long long> result;
    // A row and an empty result both end as SQLITE_OK, and only the optional tells them apart. An
    // error code stays in rc for the caller.
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        result = sqlite3_column_int64(stmt, 0);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return result;
}

/// Runs a statement and collects the first column of every row as text.
std::vector<std::string> QueryTexts(sqlite3* db, const char* sql, int& rc) {
    std::vector<std::string> rows;
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rows;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        rows.emplace_back(text != nullptr ? text : "");
    }
    // Rows read before an error are returned as well, so the caller has to look at rc first.
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(stmt);
    return rows;
}

/// Switches the journal to WAL; yields the mode now in use. The switch takes the write lock on
/// top of a read lock, which SQLite never waits for (two such could deadlock), so a busy answer
/// while another start holds the lock is tried again here.
std::vector<std::string> UseWal(sqlite3* db, int& rc) {
    // Waits in steps of 2 ms up to 5000 ms, which is 2500 sleeps; time spent inside SQLite is not
    // counted.
    for (int waited = 0;; waited += kOpenRetryMs) {
        std::vector<std::string> mode = QueryTexts(db, "PRAGMA journal_mode=WAL", rc);
        if ((rc & 0xff) != SQLITE_BUSY || waited >= kOpenBusyTimeoutMs) return mode;
        sqlite3_sleep(kOpenRetryMs);
    }
}

// Floats are compared by their bits: a NaN equals itself, so setting it again causes no write,
// while 0.0 and -0.0 differ and the change is saved. An int 1 and a float 1 differ by type.
bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*fa) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening

std::unique_ptr<Settings> Settings::OpenInMemory() {
    // With db_ left null the setters stop after changing the cache.
    return std::unique_ptr<Settings>(new Settings);
}

// Never returns null: when the file cannot be used, the error is logged and the caller gets a
// store that lives in memory.
std::unique_ptr<Settings> Settings::Open(const fs::path& file, const StoreIdentity& identity) {
    std::unique_ptr<Settings> settings(new Settings);
    settings->identity_ = identity;
    if (file.empty()) {
        Log::Error("Settings: no file given for the store; using an in-memory store for this run");
        return settings;
    }
    if (file.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            Log::Error(fmt::format(
                "Settings: could not create the folder {} ({}); using an in-memory store for "
                "this run",
                file.parent_path().string(), ec.message()));
            return settings;
        }
    }

    std::string reason;
    OpenResult result = settings->OpenFile(file, reason);
    if (result == OpenResult::Ok) return settings;
    // Failed says nothing against the content (the file may be locked or forbidden), so it is not
    // moved. Where the failure came after LoadCache, the values read stay in the cache and this
    // run still sees them.
    if (result == OpenResult::Failed) {
        Log::Error(
            fmt::format("Settings: could not open {} ({}); using an in-memory store for "
                        "this run",
                        file.string(), reason));
        return settings;
    }

    // Damaged: keep the file for inspection, start afresh beside it.
    settings->cache_.clear();
    // The cache is emptied above because damage can show up after the values were loaded, as when
    // the switch to WAL fails; they must not pass into the new store.
    std::string moveError;
    std::optional<fs::path> moved = MoveAside(file, moveError);
    if (!moved) {
        Log::Error(fmt::format(
            "Settings: the store {} is damaged ({}) and could not be moved aside ({}); it is left "
            "as it is and an in-memory store is used for this run",
            file.string(), reason, moveError));
        return settings;
    }
    std::string reopenReason;
    // The name is free now, so this creates a store. A second failure of either sort ends in
    // memory instead of another move.
    if (settings->OpenFile(file, reopenReason) != OpenResult::Ok) {
        settings->cache_.clear();
        Log::Error(fmt::format(
            "Settings: the store {} is damaged ({}); moved it to {}, but a new store could not be "
            "started ({}); using an in-memory store for this run",
            file.string(), reason, moved->string(), reopenReason));
        return settings;
    }
    Log::Error(fmt::format(
        "Settings: the store {} is damaged ({}); moved it to {} and started an empty store",
        file.string(), reason, moved->string()));
    return settings;
}

Settings::OpenResult Settings::OpenFile(const fs::path& file, std::string& reason) {
    if (!LooksLikeDatabase(file)) {
        // Decided before SQLite sees it, so that nothing (not even a -shm index) is written.
        reason = "file is not a database";
        return OpenResult::Damaged;
    }
    int rc =
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails; it carries the message and has to
        // be closed. Without one, the text comes from the code alone.
        reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Close();
        return OpenResult::Failed;
    }
    // Until the file is known to be good, closing must not checkpoint anything into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);

    // Comes before the switch to WAL, because that switch writes to the file and must not touch
    // one that fails the check.
    OpenResult result = CheckAndLoad(reason);
    if (result == OpenResult::Ok) {
        int modeRc = SQLITE_OK;
        std::vector<std::string> mode = UseWal(db_, modeRc);
        if (modeRc != SQLITE_OK) {
            reason = sqlite3_errmsg(db_);
            result = IsDamage(modeRc) ? OpenResult::Damaged : OpenResult::Failed;
        } else if (mode.empty() || mode.front() != "wal") {
            // Where WAL is not possible, SQLite answers with the mode it kept instead of an error,
            // so the store carries on with that mode.
            Log::Warning(fmt::format(
                "Settings: {} cannot use a WAL journal (journal mode {}); every write is still "
                "committed",
                file.string(), mode.empty() ? "unknown" : mode.front()));
        }
    }
    if (result == OpenResult::Ok) {
        // In WAL mode NORMAL syncs at checkpoints and not at each commit, which keeps small writes
        // quick. A power cut can lose the latest writes but does not corrupt the file.
        rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            reason = sqlite3_errmsg(db_);
            result = OpenResult::Failed;
        }
    }
    // The statements compile only against an existing settings table, so this has to follow the
    // check that creates it.
    if (result == OpenResult::Ok && !Prepare(reason)) result = OpenResult::Failed;
    if (result != OpenResult::Ok) {
        Close();
        return result;
    }
    // The file has passed, so closing may fold the WAL into it again.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // From here on a locked store holds up a statement for about 50 ms, not for 5 seconds.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    path_ = file;
    return OpenResult::Ok;
}

Settings::OpenResult Settings::CheckAndLoad(std::string& reason) {
    // One transaction under the write lock: a store another start is creating is waited for,
    // never judged half made. A read-only file can only be read.
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    int rc = sqlite3_exec(db_, readOnly ? "BEGIN" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    OpenResult result = Validate(reason);
    if (result == OpenResult::Ok) result = LoadCache(reason);
    if (result == OpenResult::Ok) {
        // Also makes a schema that Validate has just created permanent.
        rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            reason = sqlite3_errmsg(db_);
            cache_.clear();
            result = IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
        }
    }
    // Autocommit is off only while a transaction is open. SQLite ends the transaction by itself
    // after some errors, and a ROLLBACK would then be an error of its own.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return result;
}

Settings::OpenResult Settings::Validate(std::string& reason) {
    auto fail = [&](int rc) {
        reason = sqlite3_errmsg(db_);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    };
    int rc = SQLITE_OK;
    // Each rc is tested before the numbers are used, because value_or(0) turns a failed query into
    // 0 as well, and three zeros would pass for a new store.
    long long applicationId = QueryInt(db_, "PRAGMA application_id", rc).value_or(0);
    if (rc != SQLITE_OK) return fail(rc);
    long long version = QueryInt(db_, "PRAGMA user_version", rc).value_or(0);
    if (rc != SQLITE_OK) return fail(rc);
    long long objects = QueryInt(db_, "SELECT count(*) FROM sqlite_master", rc).value_or(0);
    if (rc != SQLITE_OK) return fail(rc);

    // Nothing has been put into this file yet. A database that has tables but no id is not taken
    // for a new one.
    if (applicationId == 0 && version == 0 && objects == 0) {
        return CreateSchema(reason) ? OpenResult::Ok : OpenResult::Failed;
    }
    // Another program's database is reported as damaged too, so that Open moves it aside and does
    // not write into it.
    if (applicationId != identity_.applicationId) {
        reason = "not a settings store of " + identity_.name;
        return OpenResult::Damaged;
    }
    // An older version is treated like a newer one: nothing is converted, and the file is moved
    // aside.
    if (version != kSchemaVersion) {
        reason = fmt::format("unknown schema version {}", version);
        return OpenResult::Damaged;
    }

    // The full check: the quick one misses keys out of order, and a write into such a table
    // adds a second row for its key, which hides the new value from the next start.
    std::vector<std::string> check = QueryTexts(db_, "PRAGMA integrity_check", rc);
    if (rc != SQLITE_OK) return fail(rc);
    // A sound database answers with the single row "ok"; otherwise the rows describe the problems
    // and the first one goes into the reason.
    if (check.size() != 1 || check.front() != "ok") {
        reason =
            "integrity check failed: " + (check.empty() ? std::string("no result") : check.front());
        return OpenResult::Damaged;
    }

    // The table must be exactly settings(key TEXT primary key, kind INTEGER, value). A column of
    // another type converts what is written (a kind stored as text, a number key), and the next
    // start would take the rows for bad ones.
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(settings)", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    struct Column {
        std::string_view name;
        std::string_view type;
    };
    // The value column has no declared type, so SQLite keeps integers, reals and text just as they
    // were bound.
    static constexpr std::array<Column, 3> kColumns = {
        {{"key", "TEXT"}, {"kind", "INTEGER"}, {"value", ""}}};
    std::size_t columns = 0;
    bool shapeOk = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // In table_info, column 1 is the name, 2 the declared type and 5 the place in the primary
        // key, counted from 1 with 0 for none. So key has to give 1 and the others 0.
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        int pk = sqlite3_column_int(stmt, 5);
        // The bounds test comes first, so a fourth column is never looked up in kColumns.
        if (columns >= kColumns.size() || name == nullptr || type == nullptr ||
            kColumns[columns].name != name || kColumns[columns].type != type ||
            pk != (columns == 0 ? 1 : 0)) {
            shapeOk = false;
        }
        ++columns;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return fail(rc);
    if (columns == 0) {
        reason = "the settings table is missing";
        return OpenResult::Damaged;
    }
    if (!shapeOk || columns != kColumns.size()) {
        reason = "the settings table has the wrong shape";
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

bool Settings::CreateSchema(std::string& reason) {
    std::string sql = fmt::format(
        "CREATE TABLE settings("
        "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
        "PRAGMA application_id={};"
        "PRAGMA user_version={};",
        identity_.applicationId, kSchemaVersion);
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    reason = sqlite3_errmsg(db_);
    return false;
}

Settings::OpenResult Settings::LoadCache(std::string& reason) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    std::string badKey;
    bool bad = false;
    // One bad row condemns the whole store: the loop stops, the cache is emptied and the file is
    // reported as damaged, so half a set of values is never used.
    while (!bad && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
            bad = true;
            break;
        }
        // The byte length comes from SQLite, so a key with a NUL inside is kept whole.
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        int type = sqlite3_column_type(stmt, 2);
        bool kindIsInt = sqlite3_column_type(stmt, 1) == SQLITE_INTEGER;
        // A kind that is not an integer becomes 0, which matches no Kind and makes the row a bad
        // one.
        long long kind = kindIsInt ? sqlite3_column_int64(stmt, 1) : 0;
        std::optional<Value> value;
        if (kind == kKindInt && type == SQLITE_INTEGER) {
            long long number = sqlite3_column_int64(stmt, 2);
            // A number that does not fit an int, such as 3000000000, leaves value empty and so
            // makes the row bad; it is not cut down.
            if (number >= INT_MIN && number <= INT_MAX) value = static_cast<int>(number);
        } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            // A double holds every float exactly, so the cast gives back the number that was
            // written.
            value = static_cast<float>(sqlite3_column_double(stmt, 2));
        } else if (kind == kKindFloat && type == SQLITE_NULL) {
            value = std::nanf("");  // SQLite stores a NaN as NULL
        } else if (kind == kKindString && type == SQLITE_TEXT) {
            value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)),
                                static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
        }
        if (!value) {
            bad = true;
            badKey = std::move(key);
            break;
        }
        cache_.insert_or_assign(std::move(key), std::move(*value));
    }
    if (bad) {
        sqlite3_finalize(stmt);
        cache_.clear();
        // The key in the message is empty when the key itself was not text.
        reason = fmt::format("the settings table holds an invalid row (key '{}')", badKey);
        return OpenResult::Damaged;
    }
    if (rc != SQLITE_DONE) {
        // Read at once, before another SQLite call can replace the message.
        reason = sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        cache_.clear();
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    sqlite3_finalize(stmt);
    return OpenResult::Ok;
}

bool Settings::Prepare(std::string& reason) {
    struct Statement {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    // The results go straight into the members, so when a later statement fails, Close still finds
    // and frees the earlier ones. The upsert replaces kind along with value, since a key may
    // change its type.
    const Statement statements[] = {
        {&upsert_,
         "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&delete_, "DELETE FROM settings WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM settings"},
    };
    for (const Statement& statement : statements) {
        // The flag tells SQLite that the statement will be kept for long and used often.
        if (sqlite3_prepare_v3(db_, statement.sql, -1, SQLITE_PREPARE_PERSISTENT, statement.stmt,
                               nullptr) != SQLITE_OK) {
            reason = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

void Settings::Close() {
    // Statements are finalized before their connection is closed. Finalizing null does nothing, so
    // this also works after an open that stopped halfway. The cache is left alone, and Open
    // empties it where needed.
    for (sqlite3_stmt** stmt : {&upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
}

Settings::~Settings() {
    // Without a failure there is nothing left to save, since each write was committed when it was
    // made.
    if (db_ != nullptr && failing_) {
        std::string error;
        Resync(error);  // a last chance to save what this run could not
    }
    Close();
}

// ---------------------------------------------------------------------------------------------
// Folders

fs::path Settings::DefaultFolder(std::string_view name) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules ask for an absolute path, so an empty or relative value is passed over and
    // HOME is tried next.
    if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / name;
    }
    const char* home = std::getenv("HOME");
    // HOME "/home/user" and name "game" give "/home/user/.local/share/game".
    if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / name;
    // The strings of the entry live in this buffer, so pw_dir has to be copied into a path before
    // the function returns.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && *found->pw_dir != '\0') {
        return fs::path(found->pw_dir) / ".local" / "share" / name;
    }
    // Last resort: a folder relative to the current directory.
    return fs::path(name);
}

fs::path Settings::DefaultFile(std::string_view name) {
    return DefaultFolder(name) / kFileName;
}

// ---------------------------------------------------------------------------------------------
// Reading

int Settings::GetInt(std::string_view key, int def) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return def;
    const int* value = std::get_if<int>(&it->second);
    return value != nullptr ? *value : def;
}

float Settings::GetFloat(std::string_view key, float def) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return def;
    const float* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : def;
}

// Returns a copy, so the result stays good after the key is changed or deleted.
std::string Settings::GetString(std::string_view key, std::string_view def) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::string(def);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string(def);
}

bool Settings::HasKey(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

// ---------------------------------------------------------------------------------------------
// Writing

void Settings::SetInt(std::string_view key, int value) {
    Set(key, Value(value));
}
void Settings::SetFloat(std::string_view key, float value) {
    Set(key, Value(value));
}
void Settings::SetString(std::string_view key, std::string_view value) {
    // Builds the string inside the variant, as a string_view does not turn into a std::string on
    // its own.
    Set(key, Value(std::in_place_type<std::string>, value));
}

void Settings::Set(std::string_view key, Value value) {
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        // While writes are failing even an unchanged value goes on, because each Set is then a
        // chance to save everything again.
        if (SameValue(it->second, value) && !failing_) return;  // already stored
        it->second = std::move(value);
    } else {
        it = cache_.emplace(std::string(key), std::move(value)).first;
    }
    if (db_ == nullptr) return;
    std::string error;
    // Passes the cache's own key and value. SQLITE_STATIC means SQLite makes no copy, so the text
    // must stay in place until the step is done.
    bool ok = failing_ ? Resync(error) : WriteValue(it->first, it->second, error);
    WriteDone(ok, error);
}

void Settings::DeleteKey(std::string_view key) {
    auto it = cache_.find(key);
    bool existed = it != cache_.end();
    if (existed) cache_.erase(it);
    // A key that was not there needs no write, unless earlier changes are still waiting to be
    // saved.
    if (db_ == nullptr || (!existed && !failing_)) return;
    std::string error;
    bool ok = false;
    if (failing_) {
        ok = Resync(error);
    } else {
        sqlite3_bind_text(delete_, 1, Data(key), static_cast<int>(key.size()), SQLITE_STATIC);
        ok = Step(delete_, error);
    }
    WriteDone(ok, error);
}

void Settings::DeleteAll() {
    cache_.clear();
    if (db_ == nullptr) return;
    std::string error;
    // With the cache empty, Resync comes down to deleting the rows, so it also clears what failed
    // deletes left behind.
    bool ok = failing_ ? Resync(error) : Step(deleteAll_, error);
    WriteDone(ok, error);
}

// Resets after a failure too, because SQLite refuses to bind to a statement that was stepped and
// not reset. The message is taken first, before the reset can change it.
bool Settings::Step(sqlite3_stmt* stmt, std::string& error) {
    int rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_DONE;
    if (!ok) error = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    return ok;
}

bool Settings::WriteValue(std::string_view key, const Value& value, std::string& error) {
    sqlite3_bind_text(upsert_, 1, Data(key), static_cast<int>(key.size()), SQLITE_STATIC);
    // Index 0, 1 or 2 becomes kind 1, 2 or 3, which is what LoadCache expects.
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()) + 1);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        // A NaN goes in as NULL, and LoadCache turns it back into a NaN by its kind.
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*real));
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return Step(upsert_, error);
}

// Makes the file match the cache by deleting all rows and writing each entry again in one
// transaction. No list of failed changes is needed, since deleted keys vanish with the rest, and a
// failure on the way brings the old rows back.
bool Settings::Resync(std::string& error) {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    bool ok = Step(deleteAll_, error);
    for (auto it = cache_.begin(); ok && it != cache_.end(); ++it) {
        ok = WriteValue(it->first, it->second, error);
    }
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        ok = false;
    }
    // A COMMIT that finds the database busy leaves the transaction open. Left so, the BEGIN of the
    // next attempt would fail.
    if (!ok && !sqlite3_get_autocommit(db_)) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return ok;
}

// Logs only when the state changes: one error at the first failed write and one line when saving
// works again, however many writes fail in between.
void Settings::WriteDone(bool ok, const std::string& error) {
    if (ok) {
        // A success while failing_ is set can only come from Resync, so the whole cache is in the
        // file by now.
        if (failing_) {
            failing_ = false;
            Log::Info(fmt::format("Settings: saving to {} works again; every value is saved",
                                  path_.string()));
        }
        return;
    }
    if (failing_) return;  // already reported
    failing_ = true;
    Log::Error(fmt::format(
        "Settings: could not save to {} ({}); the values stay for this run and are saved when "
        "writing works again",
        path_.string(), error));
}

}  // namespace engine
