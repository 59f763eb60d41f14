#pragma once

#include <functional>

namespace engine {

/// The one owner of state that lives for a whole run outside the engine's own systems: the
/// game's singletons and static events register how they are reset, and a new engine (or a test)
/// resets them all at once. A run starts with every such piece empty.
class RunState {
public:
    /// Adds a reset to the next `Reset` (each registered reset runs once, then is forgotten, so
    /// state registers again when it is next made).
    static void OnReset(std::function<void()> reset);
    /// Runs every registered reset, the newest first, and forgets them. The engine calls this
    /// when the first engine of a run is made and when the last one ends.
    static void Reset();
    /// How many resets are registered (for tests).
    static int pending();
};

}  // namespace engine
