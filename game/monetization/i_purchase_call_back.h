#pragma once

#include <string>

namespace game {

/// Hears the outcome of one purchase: whether it went through, and the product it concerns.
class IPurchaseCallBack {
public:
    virtual ~IPurchaseCallBack() = default;
    virtual void OnPruchaseCallBack(bool result, const std::string& produtID) = 0;
};

}  // namespace game
