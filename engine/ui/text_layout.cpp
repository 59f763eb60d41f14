/*
 * Breaks coloured runs into lines that fit a box and gives each piece a position. Builder first
 * cuts the runs into words, spaces and line breaks, then fills line_ word by word, holding spaces
 * back in pending_ until the next word shows whether they are needed. Commit closes a line and
 * starts an empty one. LayoutText then places the finished lines by alignment, so it needs all of
 * them before it can set the first.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

namespace engine {
namespace {

// Reads the byte count of a character from the high bits of its first byte: 0xC3 gives 2 and 0xE2
// gives 3. Callers cap the result at the bytes left, so a text cut off inside a character is not
// read past its end.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;  // a stray byte stands alone
}

struct Piece {
    std::string text;
    Color color;
    float width;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0;
};

enum class Kind { Word, Space, Newline };

struct Token {
    Kind kind;
    std::vector<Piece> pieces;  // a word may change colour inside
    float width = 0;
};

// Holds references to the options and the measure function, which must outlive it, and serves a
// single Run, because the finished lines are moved out at the end.
class Builder {
public:
    Builder(const TextLayoutOptions& options, const TextMeasure& measure, float maxWidth)
        : options_(options), measure_(measure), maxWidth_(maxWidth) {}

    std::vector<Line> Run(const std::vector<TextRun>& runs) {
        for (Token& token : Tokenize(runs)) {
            switch (token.kind) {
                case Kind::Newline:
                    Commit(false);
                    break;
                case Kind::Space:
                    pending_.push_back(std::move(token));
                    break;
                case Kind::Word:
                    PlaceWord(token);
                    break;
            }
        }
        // Closes the last line, which has no line break after it. A text ending in a line break
        // therefore gets an empty line at its end.
        Commit(false);
        return std::move(lines_);
    }

private:
    float Width(std::string_view s) { return measure_(s, options_.style).x; }

    std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
        std::vector<Token> tokens;
        auto add = [&](Kind kind, std::string_view s, Color color) {
            if (kind == Kind::Newline) {
                tokens.push_back({kind, {}, 0});
                return;
            }
            // Tokens are joined across runs, so a word whose colour changes in the middle stays
            // one word and is not wrapped at the change.
            bool joins = !tokens.empty() && tokens.back().kind == kind;
            if (!joins) tokens.push_back({kind, {}, 0});
            auto& pieces = tokens.back().pieces;
            if (!pieces.empty() && pieces.back().color == color)
                pieces.back().text += s;
            else
                pieces.push_back({std::string(s), color, 0});
        };
        for (auto& run : runs) {
            const std::string& t = run.text;
            for (size_t i = 0; i < t.size();) {
                size_t n = std::min(Utf8Length(static_cast<unsigned char>(t[i])), t.size() - i);
                char c = t[i];
                Kind kind = c == '\n' ? Kind::Newline : c == ' ' ? Kind::Space : Kind::Word;
                // Carriage returns are skipped, so "\r\n" counts as one line break.
                if (c != '\r') add(kind, std::string_view(t).substr(i, n), run.color);
                i += n;
            }
        }
        for (auto& token : tokens) {
            token.width = 0;
            // Widths are measured after joining, on each complete stretch of one colour instead of
            // character by character.
            for (auto& p : token.pieces) token.width += p.width = Width(p.text);
        }
        return tokens;
    }

    float PendingWidth() const {
        float w = 0;
        for (auto& t : pending_) w += t.width;
        return w;
    }

    // The small margin keeps a line that fits exactly from wrapping through rounding. Without
    // wrapping, everything fits.
    bool Fits(float width) const { return !options_.wrap || width <= maxWidth_ + 0.01f; }

    void Append(const std::vector<Piece>& pieces) {
        for (auto& p : pieces) {
            line_.width += p.width;
            line_.pieces.push_back(p);
        }
    }

    void PlaceWord(const Token& word) {
        // Spaces at the start of a wrapped line are dropped; at a paragraph's start they stay.
        float spaces = wrapped_ && line_.pieces.empty() ? 0 : PendingWidth();
        // In a box of 100, a line of 60 with a space of 5 and a word of 40 comes to 105, so the
        // line is closed, the space is dropped and the word starts the next line. An empty line is
        // not closed here, as that would add a blank one.
        if (!line_.pieces.empty() && !Fits(line_.width + spaces + word.width)) {
            Commit(true);
            spaces = 0;
        }
        if (spaces > 0)
            for (auto& t : pending_) Append(t.pieces);
        pending_.clear();
        if (Fits(line_.width + word.width)) {
            Append(word.pieces);
            return;
        }
        // A word wider than the box: break it between characters.
        for (auto& piece : word.pieces) {
            for (size_t i = 0; i < piece.text.size();) {
                size_t n = std::min(Utf8Length(static_cast<unsigned char>(piece.text[i])),
                                    piece.text.size() - i);
                std::string ch = piece.text.substr(i, n);
                float w = Width(ch);
                // A character goes onto an empty line even when it is wider than the box, so the
                // loop advances and each such line holds something.
                if (!line_.pieces.empty() && !Fits(line_.width + w)) Commit(true);
                Append({{ch, piece.color, w}});
                i += n;
            }
        }
    }

    void Commit(bool wrapped) {
        // Spaces still waiting at the end of a line are dropped, so they do not shift centred or
        // right-aligned text.
        pending_.clear();
        // Neighbouring pieces of one colour draw as one.
        Line merged;
        for (auto& p : line_.pieces) {
            if (!merged.pieces.empty() && merged.pieces.back().color == p.color) {
                merged.pieces.back().text += p.text;
                merged.pieces.back().width += p.width;
            } else {
                merged.pieces.push_back(p);
            }
        }
        merged.width = line_.width;
        lines_.push_back(std::move(merged));
        line_ = {};
        // Tells PlaceWord whether the new line continues a paragraph or begins one.
        wrapped_ = wrapped;
    }

    const TextLayoutOptions& options_;
    const TextMeasure& measure_;
    float maxWidth_;
    std::vector<Line> lines_;
    Line line_;
    std::vector<Token> pending_;
    bool wrapped_ = false;
};

}  // namespace

TextLayout LayoutText(const std::vector<TextRun>& runs, const Rect& box,
                      const TextLayoutOptions& options, const TextMeasure& measure) {
    TextLayout layout;
    bool any = false;
    // Runs that are all empty return a layout without lines, where Builder would have produced one
    // blank line.
    for (auto& r : runs) any = any || !r.text.empty();
    if (!any) return layout;
    std::vector<Line> lines = Builder(options, measure, box.width).Run(runs);

    float lineHeight = measure("A", options.style).y;
    // Written as a negation so that a NaN height also falls back to the font size.
    if (!(lineHeight > 0)) lineHeight = options.style.size;
    float advance = lineHeight * options.lineSpacing;
    int n = static_cast<int>(lines.size());
    // Line spacing applies between lines and not after the last: three lines of 20 at a spacing of
    // 1.5 take 20 + 30 * 2 = 80.
    float height = lineHeight + advance * static_cast<float>(n - 1);
    float widest = 0;
    for (auto& l : lines) widest = std::max(widest, l.width);

    int align = static_cast<int>(options.alignment);
    // The nine alignments count row by row: index 5 gives column 2 and row 1, right-aligned in the
    // middle.
    int column = align % 3, row = align / 3;  // left/centre/right, upper/middle/lower
    // Text taller than the box is not cut: centred it sticks out equally above and below, and
    // bottom-aligned it sticks out at the top.
    float top = row == 0   ? box.y
                : row == 1 ? box.y + (box.height - height) * 0.5f
                           : box.y + box.height - height;
    for (int i = 0; i < n; ++i) {
        const Line& line = lines[i];
        float x = column == 0   ? box.x
                  : column == 1 ? box.x + (box.width - line.width) * 0.5f
                                : box.x + box.width - line.width;
        float y = top + advance * static_cast<float>(i);
        for (auto& p : line.pieces) {
            layout.pieces.push_back({p.text, p.color, {x, y}, p.width});
            // Pieces of one line follow each other without a gap, each starting where the measured
            // width of the previous one ends.
            x += p.width;
        }
    }
    layout.lineCount = n;
    layout.size = {widest, height};
    return layout;
}

}  // namespace engine
