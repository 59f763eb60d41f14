#pragma once

#include "engine/core/event.h"

namespace engine {

/// A widget's listeners (a button's clicks, a slider's changes): an `Event` with the names
/// panels use to wire and unwire them.
template <class... Args>
class UiEvent : public Event<Args...> {
public:
    EventToken AddListener(typename Event<Args...>::Listener listener) {
        return this->Add(std::move(listener));
    }
    void RemoveListener(EventToken token) { this->Remove(token); }
    void RemoveAllListeners() { this->Clear(); }
};

}  // namespace engine
