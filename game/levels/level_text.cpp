/*
 * Cleans and cuts up raw level text: it trims, splits, reads integers, removes words and escapes
 * text for output. No call keeps state. Trim and Split return views into the caller's buffer, so
 * that buffer must outlive the results, while RemoveAll and Printable build new strings. ParseInt
 * trims its input first, and Printable steps through the text with PrintableSequence to decide
 * what is copied and what is escaped.
 */
#include "game/levels/level_text.h"

namespace game {
namespace {

bool IsSpace(char c) {
    // Plain comparisons keep this independent of the locale and well defined for a negative char,
    // which isspace does not accept.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The length of the well-formed UTF-8 sequence of a printable character at the text's start;
// 0 when there is none (a control character, a stray or overlong byte, a surrogate).
size_t PrintableSequence(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // Needs a non-empty text, which Printable's loop condition guarantees.
    const unsigned char lead = byte(0);
    if (lead < 0x80) return lead >= 0x20 && lead != 0x7f && lead != '\\' ? 1 : 0;
    // The lead byte gives the length, its payload bits, and the least code point of that
    // length (anything less is an overlong form).
    struct Form {
        unsigned char mask, value, payload;
        size_t length;
        char32_t least;
    };
    static constexpr Form kForms[] = {
        {0xe0, 0xc0, 0x1f, 2, 0x80}, {0xf0, 0xe0, 0x0f, 3, 0x800}, {0xf8, 0xf0, 0x07, 4, 0x10000}};
    const Form* form = nullptr;
    // The masks exclude one another, so at most one form matches; 0x80 to 0xbf and 0xf8 upwards
    // match none and are refused.
    for (const Form& f : kForms)
        if ((lead & f.mask) == f.value) form = &f;
    if (!form || text.size() < form->length) return 0;
    const size_t length = form->length;
    const char32_t least = form->least;
    // For the bytes c3 a9 the lead gives 0xc3 & 0x1f = 3, and the next byte makes it (3 << 6) |
    // 0x29 = 0xe9. That is at least 0x80, so the length 2 is returned.
    char32_t code = lead & form->payload;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3f);
    }
    const bool c1Control = code >= 0x80 && code < 0xa0;
    const bool surrogate = code >= 0xd800 && code < 0xe000;
    if (code < least || code > 0x10ffff || surrogate || c1Control) return 0;
    return length;
}

}  // namespace

std::string LevelText::Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        if (size_t n = PrintableSequence(text)) {
            out.append(text.substr(0, n));
            text.remove_prefix(n);
            continue;
        }
        // Unsigned, so that c >> 4 stays within 0 to 15 for bytes above 0x7f. Only this one byte
        // is consumed, so the scan picks up again at the very next byte.
        const auto c = static_cast<unsigned char>(text.front());
        if (c == '\\') {
            out += "\\\\";
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
        text.remove_prefix(1);
    }
    return out;
}

std::string_view LevelText::Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> LevelText::Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t at = text.find(separator, start);
        // The last piece runs to the end of the text; start then moves past text.size(), which
        // ends the loop.
        if (at == std::string_view::npos) at = text.size();
        if (at > start) pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    return pieces;
}

std::optional<int32_t> LevelText::ParseInt(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked at every digit, so a long run of digits cannot overflow the int64_t. The extra 1
        // lets 2147483648 through, because with a minus sign it is INT32_MIN; without one the
        // range check after the loop refuses it.
        if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::string LevelText::RemoveAll(std::string_view text, std::string_view word) {
    std::string out;
    size_t start = 0;
    while (true) {
        // An empty word would be found at every position without moving start on, so it counts as
        // not found and the text comes back unchanged.
        size_t at = word.empty() ? std::string_view::npos : text.find(word, start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start));
        // The search goes on in the source, not in the result, so a word formed by a removal
        // stays: taking "ab" out of "aabb" leaves "ab".
        start = at + word.size();
    }
    out.append(text.substr(start));
    return out;
}

}  // namespace game
