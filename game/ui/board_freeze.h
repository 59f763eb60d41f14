#pragma once

namespace game {

/// Stops game time while a dialog holds it: balls in flight, falling balls, the board's timed
/// sequences, its tweens and animations stand still. Real-time things (the lives countdown,
/// animators in unscaled time) go on. The scale found on `Hold` comes back on `Release`, and
/// at the latest when the holder goes.
class BoardFreeze {
public:
    BoardFreeze() = default;
    BoardFreeze(const BoardFreeze&) = delete;
    BoardFreeze& operator=(const BoardFreeze&) = delete;
    ~BoardFreeze() { Release(); }

    void Hold();
    void Release();
    bool holding() const { return holding_; }

private:
    bool holding_ = false;
    float resumeScale_ = 1;
};

}  // namespace game
