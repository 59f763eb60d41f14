#pragma once

#include <memory>

#include "engine/scene/transform.h"
#include "services/store/store.h"

namespace services {

/// The store of this build: on the desktop, the simulation (its dialog made under
/// `dialogParent`).
std::unique_ptr<Store> MakeDesktopStore(engine::Transform* dialogParent);

}  // namespace services
