#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace levelprove {

/// The two lines of a level file that the figures judge: its move limit and star thresholds.
struct LevelHeader {
    /// From the last "LIMIT type/amount" line; the game's own default when there is none.
    int32_t limitType = 0;
    int32_t limit = 40;
    bool hasLimit = false;
    /// From the last "STARS s1/s2/s3" line.
    std::array<int64_t, 3> stars{0, 0, 0};
    bool hasStars = false;

    /// "0/15", or "none (40)" when the file has no LIMIT line.
    std::string LimitText() const;
    /// "850/1800/2050", or "none".
    std::string StarsText() const;
};

/// Reads the LIMIT and STARS lines the way the game does: a line is one when it begins with the
/// keyword, the rest split at "/". A line of either kind that does not read leaves the field as
/// it was (the game itself refuses such a file, and the bot says so).
LevelHeader ReadHeader(std::string_view text);

/// The text with its last LIMIT line and last STARS line replaced by the given values, every
/// other line (and each line's ending) as it was. A missing line is added after the SIZE line,
/// or first when there is none.
std::string RewriteHeader(std::string_view text, int32_t limitType, int32_t limit,
                          const std::array<int64_t, 3>& stars);

/// Replaces the file by `text` atomically: a temporary file beside it, then a rename, so a
/// reader sees the old file or the new one, never half of one. False (and `error`) on failure,
/// with the old file left as it was.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text,
                         std::string& error);

/// The whole file, or none when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

}  // namespace levelprove
