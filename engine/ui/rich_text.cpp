/*
 * Splits text with colour tags into runs of a single colour. ParseRichText() scans once and keeps
 * a stack of open colours, with the base colour at the bottom; ReadTag() recognises a tag at one
 * position and ParseTagColor() converts its value. Whatever does not parse as a tag stays in the
 * text as written. StripColorTags() uses the same scan, so it removes exactly the tags the parser
 * accepts.
 */
#include "engine/ui/rich_text.h"

#include <cctype>
#include <cstdint>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

// Names must be in lower case here, because the comparison lowers only the text's side.
constexpr NamedColor kNames[] = {
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

// Reads a tag at `text[at]`; on success sets its length and, for an opening tag, its colour.
enum class Tag { None, Open, Close };
Tag ReadTag(std::string_view text, size_t at, size_t& length, Color& color) {
    std::string_view rest = text.substr(at);
    constexpr std::string_view kClose = "</color>", kOpen = "<color=";
    // Tags are matched in exact case and without spaces, unlike the colour names inside them.
    if (rest.substr(0, kClose.size()) == kClose) {
        length = kClose.size();
        return Tag::Close;
    }
    if (rest.substr(0, kOpen.size()) != kOpen) return Tag::None;
    // The first closing bracket ends the value, even if it belongs to a later tag; such a value
    // then fails to parse and the opening stays text.
    size_t end = rest.find('>');
    if (end == std::string_view::npos) return Tag::None;
    std::string_view value = rest.substr(kOpen.size(), end - kOpen.size());
    // Quotes are removed only as a matching pair; the length test keeps a lone quote from serving
    // as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!ParseTagColor(value, color)) return Tag::None;
    length = end + 1;
    return Tag::Open;
}

}  // namespace

bool ParseTagColor(std::string_view value, Color& out) {
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        // Checking each digit first means the helpers below never work with the -1 of a bad one.
        for (char ch : hex)
            if (HexDigit(ch) < 0) return false;
        auto pair = [&](size_t i) {
            return (HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f;
        };
        // A single digit counts as if written twice: 8 gives 8 * 17 = 136, the same as 88.
        auto single = [&](size_t i) { return HexDigit(hex[i]) * 17 / 255.0f; };
        if (hex.size() == 3) return out = {single(0), single(1), single(2), 1}, true;
        if (hex.size() == 6) return out = {pair(0), pair(2), pair(4), 1}, true;
        if (hex.size() == 8) return out = {pair(0), pair(2), pair(4), pair(6)}, true;
        return false;
    }
    for (auto& n : kNames) {
        if (!EqualsIgnoreCase(value, n.name)) continue;
        // Each channel is one byte, red highest: orange, 0xffa500, splits into 255, 165 and 0.
        out = {((n.rgb >> 16) & 0xff) / 255.0f, ((n.rgb >> 8) & 0xff) / 255.0f,
               (n.rgb & 0xff) / 255.0f, 1};
        return true;
    }
    return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    // The base colour is never popped, so stack.back() is valid throughout.
    std::vector<Color> stack{base};
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        // Neighbours of equal colour are merged, so a tag that repeats the current colour starts
        // no new run.
        if (!runs.empty() && runs.back().color == stack.back())
            runs.back().text += current;
        else
            runs.push_back({current, stack.back()});
        current.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            size_t length = 0;
            Color color;
            Tag tag = ReadTag(text, i, length, color);
            if (tag == Tag::Open) {
                // Text gathered so far belongs to the outer colour, so it is stored before the
                // stack changes.
                flush();
                // Fading the base fades tagged text too. The factor is the base's alpha, not the
                // enclosing tag's: a base of 0.5 and a tag of 0.5 give 0.25 at any depth.
                color.a *= base.a;
                stack.push_back(color);
                i += length;
                continue;
            }
            // A closing tag with nothing open falls through and is kept as text. A colour left
            // open simply lasts to the end.
            if (tag == Tag::Close && stack.size() > 1) {
                flush();
                stack.pop_back();
                i += length;
                continue;
            }
        }
        current += text[i++];
    }
    flush();
    return runs;
}

std::string StripColorTags(std::string_view text) {
    std::string out;
    // The base colour has no effect here, as only the text of the runs is joined.
    for (auto& run : ParseRichText(text, Color::white())) out += run.text;
    return out;
}

}  // namespace engine
