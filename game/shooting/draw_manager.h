#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/api.h"
#include "game/foundation/noraml_instance_example.h"
#include "game/foundation/object_pool.h"

namespace game {

/// The dotted aim line: the path of the current ball from the catapult towards the finger,
/// reflected once off a side wall and cut short at the first ball, for one line or three.
class DrawManager : public NoramlInstanceExample<DrawManager> {
public:
    static constexpr std::size_t kLines = 3;
    static constexpr std::size_t kNormalDots = 8;
    static constexpr std::size_t kBoostDots = 25;

    /// At the start of each game scene: the catapult's position, "LineManager", zero
    /// directions. Dots that went with the previous scene are dropped, with their pool.
    void Init(engine::Vector2 catapultPosition);
    /// The same, keeping the catapult position of the last call.
    void Init() override;

    /// Computes and shows the line(s) towards the finger at `point`.
    void DrawLine(engine::Vector2 point);
    /// Gives every dot back to the pool.
    void HideLine();
    void draw(int number, engine::Vector2 dir, float magin);
    /// The path of line `number` (0-2): a copy of its row of the active set.
    std::vector<engine::Vector2> CalculateCoordinates(int number, engine::Vector2 dir, float magin);
    void showPoint(int number, const std::vector<engine::Vector2>& waypoint);
    /// The dot of the active set at (number, i), taken from the pool on first use; active.
    engine::Ref<engine::GameObject> getPoint(int number, int i);
    /// The rows of the active point array.
    std::array<std::span<engine::Vector2>, kLines> checkeAimi();
    /// Stores the cell of each "Mesh" collider on the way, in order, into `reverseMesh`[numer].
    void checkReverMesh(engine::Vector2 star, engine::Vector2 end, int numer);

    bool Move() const { return move; }
    void setMove(bool value) { move = value; }
    const std::array<engine::Vector2, kLines>& shootDir() const { return shootDir_; }

    ObjectPool pointPool{"Prefabs/Other/point_1"};
    std::array<std::array<engine::Vector2, kNormalDots>, kLines> pointPos_1{};
    std::array<std::array<engine::Vector2, kBoostDots>, kLines> pointPos_2{};
    std::array<std::array<engine::Ref<engine::GameObject>, kNormalDots>, kLines> point_1;
    std::array<std::array<engine::Ref<engine::GameObject>, kBoostDots>, kLines> point_2;
    engine::Ref<engine::Transform> pointParent;
    engine::Vector2 startPoint;

private:
    bool move = false;
    std::array<engine::Vector2, kLines> shootDir_{};
};

}  // namespace game
