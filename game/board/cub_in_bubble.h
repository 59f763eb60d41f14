#pragma once

#include "engine/api.h"

namespace game {

/// Plays its animator's idle now and then, for as long as it lives.
class cub_in_bubble : public engine::Behaviour {
public:
    void Start() override;

    static void Fields(engine::FieldList<cub_in_bubble>& f) { f("anim", &cub_in_bubble::anim); }

    engine::Ref<engine::Animator> anim;

private:
    engine::Coroutine idleNowAndThen();
};

}  // namespace game
