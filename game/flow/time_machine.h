#pragma once

namespace game {

/// The pacing of automatic adverts: one at most every ten minutes of real time, measured from
/// the stored moment the last one was allowed. Made afresh for each check; holds nothing.
class timeMachine {
public:
    /// Seconds between two automatic adverts.
    static constexpr double kAdvertPacing = 600;

    /// True when an automatic advert may be shown now; the moment is then stored.
    bool getTimeToShowAds();
};

}  // namespace game
