#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The key-value settings store: integer, float and string values by key, kept in a SQLite file.
///
/// Every value lives in an in-memory mirror of the table, so reads never touch the disk; every
/// write updates the mirror and is then committed to the file as its own transaction (WAL journal,
/// synchronous=NORMAL: the file is consistent after a crash or a power loss, and at worst the last
/// writes before the loss are missing).
///
/// Robustness (the player's progress lives here):
/// - A file that is not a SQLite database, a database that is not ours or whose table has the
///   wrong shape (its columns, their types, the key) or bad rows, or one failing
///   `PRAGMA integrity_check`, is moved aside (renamed to
///   `<name>.damaged-YYYYMMDD-HHMMSS`, with its -wal/-shm companions), one error line is logged,
///   and the store starts empty at the original path. If that fails too, it runs in memory.
/// - The file is checked, and created when new, in one transaction under the write lock, so
///   programs starting at once on a new folder share one store: the later ones wait (seconds at
///   most) for the first, and never take its new store for a damaged one.
/// - A write that fails at run time logs one error line (then nothing until a write succeeds
///   again); the value stays readable for this run, and the next write that works saves the
///   whole mirror again.
///
/// Main thread only.
/// The program a store belongs to: a file made by another program is not taken for ours.
struct StoreIdentity {
    /// Named in log lines ("not a settings store of <name>").
    std::string name = "engine";
    /// SQLite application id written into the file ("ENGN").
    int applicationId = 0x454E474E;
};

class Settings {
public:
    /// File name of the store inside its folder.
    static constexpr std::string_view kFileName = "settings.db";
    /// Schema version (`PRAGMA user_version`) this code writes and reads.
    static constexpr int kSchemaVersion = 1;

    /// Opens (or creates, with its parent folders) the store of `identity` in `file`. Never
    /// returns null: when the file cannot be used at all, logs an error and returns an in-memory
    /// store.
    static std::unique_ptr<Settings> Open(const std::filesystem::path& file,
                                          const StoreIdentity& identity = {});
    /// A store that lives in memory only (tests, or no usable disk).
    static std::unique_ptr<Settings> OpenInMemory();

    /// `$XDG_DATA_HOME/<name>/` when XDG_DATA_HOME is an absolute path, else
    /// `$HOME/.local/share/<name>/` (the password database's home when HOME is unset or empty);
    /// the relative folder `<name>/` when no home is known at all.
    static std::filesystem::path DefaultFolder(std::string_view name);
    /// `DefaultFolder(name) / kFileName`.
    static std::filesystem::path DefaultFile(std::string_view name);

    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    /// The value stored under `key`, or `def` when the key is missing or holds another kind.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;

    /// Stores a value (replacing whatever the key held, of any kind).
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// The file of the store; empty when it lives in memory.
    const std::filesystem::path& path() const { return path_; }
    bool inMemory() const { return db_ == nullptr; }

private:
    using Value = std::variant<int, float, std::string>;  // index + 1 is the stored kind

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };

    enum class OpenResult { Ok, Damaged, Failed };

    Settings() = default;

    OpenResult OpenFile(const std::filesystem::path& file, std::string& reason);
    /// Validates (or creates) the schema and loads the mirror in one write transaction.
    OpenResult CheckAndLoad(std::string& reason);
    /// Inside the transaction: a new, empty file gets the schema.
    OpenResult Validate(std::string& reason);
    OpenResult LoadCache(std::string& reason);
    bool CreateSchema(std::string& reason);
    bool Prepare(std::string& reason);
    void Close();

    void Set(std::string_view key, Value value);
    bool Step(sqlite3_stmt* stmt, std::string& error);
    bool WriteValue(std::string_view key, const Value& value, std::string& error);
    /// Saves the whole mirror in one transaction (after a failed write).
    bool Resync(std::string& error);
    void WriteDone(bool ok, const std::string& error);

    std::filesystem::path path_;
    StoreIdentity identity_;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> cache_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    bool failing_ = false;  // a write failed; the next write saves the whole mirror
};

}  // namespace engine
