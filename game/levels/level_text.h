#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The text rules shared by the level file and the target text.
class LevelText {
public:
    LevelText() = delete;

    /// Without leading and trailing white space.
    static std::string_view Trim(std::string_view text);
    /// The pieces between separators, empty pieces dropped.
    static std::vector<std::string_view> Split(std::string_view text, std::string_view separator);
    /// A decimal 32-bit integer with an optional sign and surrounding white space; none for
    /// anything else, a number out of range included.
    static std::optional<int32_t> ParseInt(std::string_view text);
    /// The text with every occurrence of `word` removed.
    static std::string RemoveAll(std::string_view text, std::string_view word);
    /// The text made safe to print or log: control characters, invalid UTF-8 and backslashes
    /// become escapes (`\x1b`, `\xff`, `\\`), so a level file cannot drive the terminal.
    static std::string Printable(std::string_view text);
};

}  // namespace game
