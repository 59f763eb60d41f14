#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// The progress of an asynchronous scene load.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.9f; }
    /// True when the scene could not be loaded (the old scene stays).
    bool failed() const { return failed_; }

private:
    friend class Scenes;
    bool done_ = false;
    bool failed_ = false;
};

/// Loads scenes by name from "Scenes/<name>". Objects marked `DontDestroyOnLoad` survive.
class SceneManager {
public:
    /// Starts loading; the switch happens at the end of a later frame.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    /// Switches at once; false (with a log line) when the scene is missing or malformed.
    static bool LoadScene(std::string_view name);
    static const std::string& activeSceneName();
    /// The "settings" object of the active scene file.
    static const nlohmann::json& activeSceneSettings();
};

/// The scene state of one engine.
class Scenes {
public:
    std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name, int64_t frame);
    bool LoadNow(std::string_view name);
    /// Completes a pending load that was asked for before `frame`.
    void Update(int64_t frame);
    const std::string& activeName() const { return activeName_; }
    const nlohmann::json& settings() const { return settings_; }

private:
    struct Pending {
        std::string name;
        int64_t askedAt;
        std::shared_ptr<AsyncOperation> operation;
    };
    std::unique_ptr<Pending> pending_;
    std::string activeName_;
    nlohmann::json settings_ = nlohmann::json::object();
};

}  // namespace engine
