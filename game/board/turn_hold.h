#pragma once

#include <cstdint>
#include <memory>

namespace game {

/// Keeps the turn of a shot open while it lives: the end of the turn waits until no hold is
/// left. A fired ball holds it until it has landed, and so does every clearing or power
/// sequence, so one end of turn covers everything a shot set off.
class TurnHold {
public:
    TurnHold() = default;
    explicit TurnHold(std::shared_ptr<int32_t> count) : count_(std::move(count)) {
        if (count_) ++*count_;
    }
    TurnHold(TurnHold&& other) noexcept : count_(std::move(other.count_)) {}
    TurnHold& operator=(TurnHold&& other) noexcept {
        if (this != &other) {
            Release();
            count_ = std::move(other.count_);
        }
        return *this;
    }
    TurnHold(const TurnHold&) = delete;
    TurnHold& operator=(const TurnHold&) = delete;
    ~TurnHold() { Release(); }

    /// Lets go of the turn; a second release does nothing.
    void Release() {
        if (count_) --*count_;
        count_.reset();
    }
    bool holding() const { return count_ != nullptr; }

private:
    // Shared with the controller, so a hold that outlives it (a sequence ended late) is safe.
    std::shared_ptr<int32_t> count_;
};

}  // namespace game
