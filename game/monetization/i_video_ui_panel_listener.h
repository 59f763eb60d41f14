#pragma once

namespace game {

/// Hears a video start and end, for a panel that would react to them.
class IVideoUIPanelListener {
public:
    virtual ~IVideoUIPanelListener() = default;
    virtual void videoStart() = 0;
    virtual void videoComplete() = 0;
};

}  // namespace game
