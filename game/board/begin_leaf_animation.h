#pragma once

#include <functional>

#include "engine/api.h"

namespace game {

/// On a leaf effect: tells when the leaves' animation has played to its end. The animation's
/// last event calls `OnFinishedAnimation` by name.
class BeginLeafAnimation : public engine::Behaviour {
public:
    /// Marks the animation finished (an animation event).
    void OnFinishedAnimation();
    /// Calls `callback` once the animation has finished, looking on every physics step; at the
    /// first one when it already has. Ends with the object.
    void OnFinished(std::function<void()> callback);

    static void Fields(engine::FieldList<BeginLeafAnimation>& f) {
        f("finished", &BeginLeafAnimation::finished);
    }

    bool finished = false;

private:
    engine::Coroutine waitFinished(std::function<void()> callback);
};

}  // namespace game
