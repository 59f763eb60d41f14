#pragma once

namespace game {

/// What every panel answers to.
class IUI {
public:
    virtual ~IUI() = default;

    virtual void Init() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void UpDate() = 0;
    virtual void Clear() = 0;
};

}  // namespace game
