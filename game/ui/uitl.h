#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/api.h"
#include "game/ui/uiuitil_data.h"

namespace game {

/// A panel's cache of its children, by path relative to the panel's root ("top/text_score").
class Uitl : public engine::Behaviour {
public:
    /// The cached handle, else a new one for the child at `path`; none (logged) when there is
    /// no such child, and then nothing is cached.
    std::shared_ptr<UIUitilData> Get(const std::string& path);

    std::map<std::string, std::shared_ptr<UIUitilData>, std::less<>> uidataMap;
};

}  // namespace game
