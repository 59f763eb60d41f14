#pragma once

namespace game {

/// How a fired ball flies and where it comes to rest: the catapult, the ball's flight and the
/// bot's prediction of it read the same numbers, so a change to one is a change to all.
struct Flight {
    /// World units a second a fired ball leaves the catapult with.
    static constexpr float ShotSpeed = 15;
    /// A fired ball turns where its centre comes this close to a side wall.
    static constexpr float WallMargin = 0.8f;
    /// The cells of a wall column stand on the turning line itself; float sums may put them a
    /// hair beyond.
    static constexpr float ReachSlack = 0.01f;
    /// A ball's radius when its collider does not say.
    static constexpr float BallRadius = 0.3f;
    /// A ball above this height has left the playfield and is removed.
    static constexpr float HighestHeight = 10;
    /// A ball below this height has fallen out of the playfield.
    static constexpr float LowestHeight = -7;
    /// A stopped ball looks for a free cell on circles of 0.1, 0.2 and 0.3 round it.
    static constexpr float FirstSearch = 0.1f;
    static constexpr float SearchStep = 0.1f;
    static constexpr float WidestSearch = 0.3f;
    /// Three steps of 0.1 may not sum to exactly 0.3 in floats.
    static constexpr float SearchSlack = 1e-4f;
};

}  // namespace game
