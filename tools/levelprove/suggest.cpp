#include "tools/levelprove/suggest.h"

#include <algorithm>

namespace levelprove {
namespace {

/// A fifth of the worst win's shots, rounded up.
constexpr int32_t kMarginDivisor = 5;
/// Thresholds read better as round numbers.
constexpr int64_t kRoundTo = 10;

int64_t RoundDown(int64_t value) {
    return value / kRoundTo * kRoundTo;
}

}  // namespace

std::optional<int32_t> SuggestLimit(const LevelFigures& f) {
    if (f.won == 0) return std::nullopt;
    const int32_t margin = std::max(kMinMargin, (f.maxShots + kMarginDivisor - 1) / kMarginDivisor);
    return f.maxShots + margin;
}

std::optional<std::array<int64_t, 3>> SuggestStars(std::vector<int64_t> winningScores) {
    if (winningScores.empty()) return std::nullopt;
    std::sort(winningScores.begin(), winningScores.end());
    const int64_t three = winningScores[(winningScores.size() - 1) / 2];
    std::array<int64_t, 3> stars{three / 3, three * 2 / 3, three};
    std::array<int64_t, 3> rounded{RoundDown(stars[0]), RoundDown(stars[1]), RoundDown(three)};
    // Rounding must not make two thresholds equal, nor one star free.
    if (rounded[0] > 0 && rounded[0] < rounded[1] && rounded[1] < rounded[2]) return rounded;
    return stars;
}

}  // namespace levelprove
