#pragma once

#include <memory>
#include <vector>

#include "engine/api.h"

namespace game {

/// Leaves its templates behind where its object is switched off or destroyed.
class OnDestroyEvent : public engine::Behaviour {
public:
    void OnDisable() override;

    static void Fields(engine::FieldList<OnDestroyEvent>& f) {
        f("instantiatePrefabs", &OnDestroyEvent::instantiatePrefabs);
    }

    std::vector<std::shared_ptr<engine::Template>> instantiatePrefabs;
};

}  // namespace game
