#pragma once

#include <cstdint>
#include <string_view>

#include "game/levels/enum_names.h"

namespace game {

/// What an advert is watched for. Passed with every request; the requester's result action
/// decides the reward.
enum class rewardType : int32_t {
    COIN = 0,
    LIFE = 1,
    CONTINUE = 2,
    BOOSTER = 3,
    TEMP = 4,  ///< the automatic advert: no reward
};

inline constexpr EnumNames<rewardType, 5> kRewardTypeNames{{{
    {rewardType::COIN, "COIN"},
    {rewardType::LIFE, "LIFE"},
    {rewardType::CONTINUE, "CONTINUE"},
    {rewardType::BOOSTER, "BOOSTER"},
    {rewardType::TEMP, "TEMP"},
}}};

constexpr std::string_view ToString(rewardType value) {
    return kRewardTypeNames.ToString(value);
}
constexpr bool FromName(std::string_view name, rewardType& out) {
    return kRewardTypeNames.FromName(name, out);
}

}  // namespace game
