#pragma once

namespace services {

/// Registers the desktop advert service's component ("DesktopAdverts") with the current engine.
void RegisterAdvertService();

}  // namespace services
