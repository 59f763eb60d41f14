#pragma once

#include "engine/core/math.h"

namespace engine {

/// A drawn thing whose colour can be changed by animations and tweens (sprites, images, texts).
class Tint {
public:
    virtual ~Tint() = default;
    virtual Color tint() const = 0;
    virtual void setTint(Color color) = 0;
};

}  // namespace engine
