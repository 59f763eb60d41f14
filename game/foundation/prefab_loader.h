/*
 * Fills in the `ILoader` interface for object templates, handing each one out as a shared pointer.
 */
#pragma once

#include <memory>
#include <string_view>

#include "engine/api.h"
#include "game/foundation/iloader.h"

namespace game {

/// Loads object templates.
class PrefabLoader : public ILoader<engine::Template> {
public:
    std::shared_ptr<engine::Template> loader(std::string_view name) override;
};

}  // namespace game
