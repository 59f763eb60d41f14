#pragma once

#include "engine/api.h"
#include "game/shooting/tween_settings.h"

namespace game {

/// A decoration's one tween, set in content, played on its own object whenever the object is
/// enabled; when it ends it can start another one (`next`, usually with `playOnEnable` off).
class TweenAnimation : public engine::Behaviour, public TweenSettings {
public:
    static void Fields(engine::FieldList<TweenAnimation>& f);

    void OnEnable() override;
    void OnDisable() override;

    /// Starts the tween afresh (also by name, "Play"); a running one is dropped first.
    void Play();
    bool playing() const { return running.active(); }

    /// Played when this tween ends, if it is enabled on an active object.
    engine::Ref<TweenAnimation> next;
    bool playOnEnable = true;

private:
    void Completed();

    engine::Tween running;
};

}  // namespace game
