#pragma once

#include <vector>

#include "engine/api.h"

namespace game {

/// Removes parts of a ball's look (its `objects`) once the ball stands on the board.
class DisableOnField : public engine::Behaviour {
public:
    void Start() override;

    static void Fields(engine::FieldList<DisableOnField>& f) {
        f("objects", &DisableOnField::objects);
    }

    std::vector<engine::Ref<engine::GameObject>> objects;
};

}  // namespace game
