/*
 * Maps each advert enum value to its own spelling, returned as a view of a string literal, so the
 * result stays valid for the whole run.
 */
#include "services/adverts/advert_listeners.h"

namespace services {

std::string_view ToString(InitializationError error) {
    switch (error) {
        case InitializationError::INTERNAL_ERROR:
            return "INTERNAL_ERROR";
        case InitializationError::INVALID_ARGUMENT:
            return "INVALID_ARGUMENT";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. Leaving out a
    // default case lets a compiler that checks enum switches warn when a new enumerator has no
    // name here; the other overloads work the same way.
    return "";
}

std::string_view ToString(LoadError error) {
    switch (error) {
        case LoadError::INTERNAL_ERROR:
            return "INTERNAL_ERROR";
        case LoadError::INVALID_ARGUMENT:
            return "INVALID_ARGUMENT";
        case LoadError::NO_FILL:
            return "NO_FILL";
    }
    return "";
}

std::string_view ToString(ShowError error) {
    switch (error) {
        case ShowError::NOT_READY:
            return "NOT_READY";
        case ShowError::ALREADY_SHOWING:
            return "ALREADY_SHOWING";
        case ShowError::INVALID_ARGUMENT:
            return "INVALID_ARGUMENT";
        case ShowError::INTERNAL_ERROR:
            return "INTERNAL_ERROR";
    }
    return "";
}

std::string_view ToString(ShowCompletionState state) {
    switch (state) {
        case ShowCompletionState::COMPLETED:
            return "COMPLETED";
        case ShowCompletionState::SKIPPED:
            return "SKIPPED";
        case ShowCompletionState::UNKNOWN:
            return "UNKNOWN";
    }
    return "";
}

}  // namespace services
