#pragma once

namespace game {

/// Registers the advert service and the advert manager with `engine::ComponentTypes`; part of
/// `RegisterComponents`.
void RegisterAdvertComponents();

}  // namespace game
