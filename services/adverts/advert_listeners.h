#pragma once

#include <string>
#include <string_view>

namespace services {

/// Why initialisation failed.
enum class InitializationError { INTERNAL_ERROR, INVALID_ARGUMENT };
/// Why a placement did not load.
enum class LoadError { INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL };
/// Why a placement did not show.
enum class ShowError { NOT_READY, ALREADY_SHOWING, INVALID_ARGUMENT, INTERNAL_ERROR };
/// How a shown video ended: watched to the end, closed early, or not known.
enum class ShowCompletionState { COMPLETED, SKIPPED, UNKNOWN };

std::string_view ToString(InitializationError error);
std::string_view ToString(LoadError error);
std::string_view ToString(ShowError error);
std::string_view ToString(ShowCompletionState state);

/// Hears how initialisation went.
class InitializationListener {
public:
    virtual ~InitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};

/// Hears whether a placement loaded.
class LoadListener {
public:
    virtual ~LoadListener() = default;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, LoadError error,
                                  const std::string& message) = 0;
};

/// Hears what became of a show.
class ShowListener {
public:
    virtual ~ShowListener() = default;
    virtual void OnShowFailure(const std::string& placementId, ShowError error,
                               const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowClick(const std::string& placementId) = 0;
    virtual void OnShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

}  // namespace services
