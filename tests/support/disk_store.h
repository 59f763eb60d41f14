#pragma once

#include <memory>
#include <utility>

#include "engine/engine.h"
#include "engine/settings/settings.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

/// A real SQLite settings store in a folder of the test's own, installed as the current engine's
/// store. `Reopen` closes the file and opens it again, as the next run of the program would.
class DiskStore {
public:
    explicit DiskStore(engine::StoreIdentity identity = {}) : identity_(std::move(identity)) {
        Reopen();
    }
    ~DiskStore() {
        // The engine may outlive the folder: leave it a store that touches no file.
        if (engine::Engine::exists())
            engine::Engine::current().SetSettings(engine::Settings::OpenInMemory());
    }
    DiskStore(const DiskStore&) = delete;
    DiskStore& operator=(const DiskStore&) = delete;

    /// Closes the store (if open) and opens its file again.
    engine::Settings& Reopen() {
        auto& engine = engine::Engine::current();
        engine.SetSettings(engine::Settings::OpenInMemory());  // closes the file first
        engine.SetSettings(engine::Settings::Open(file(), identity_));
        return engine.settings();
    }
    std::filesystem::path file() const { return folder_ / engine::Settings::kFileName; }
    const TempFolder& folder() const { return folder_; }

private:
    TempFolder folder_;
    engine::StoreIdentity identity_;
};

}  // namespace testing_support
