/*
 * Turns the end of a child process into a RunResult. ClassifyRun looks first at how the child
 * ended, and its printed line counts only after an exit status of 0; ParseRunLine then reads that
 * line strictly from start to end. Anything unexpected becomes a Fault carrying a reason in words,
 * so callers get a result in every case.
 */
#include "tools/levelprove/run_result.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "game/levels/level_text.h"

namespace levelprove {
namespace {

/// Reads the line left to right; every step fails once one has failed.
class Cursor {
public:
    explicit Cursor(std::string_view text) : rest_(text) {}

    bool Literal(std::string_view word) {
        // A failure is remembered in ok_, so a caller can run several steps and check once at the
        // end.
        if (!ok_ || rest_.substr(0, word.size()) != word) return ok_ = false;
        rest_.remove_prefix(word.size());
        return true;
    }
    template <class T>
    bool Number(T& out) {
        if (!ok_) return false;
        // Reads as far as the digits go and leaves the rest: "14, score" gives 14 and leaves ",
        // score" for the next Literal.
        auto [end, ec] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), out);
        if (ec != std::errc() || end == rest_.data()) return ok_ = false;
        rest_.remove_prefix(static_cast<size_t>(end - rest_.data()));
        return true;
    }
    bool AtEnd() const { return ok_ && rest_.empty(); }
    bool ok() const { return ok_; }

private:
    std::string_view rest_;
    bool ok_ = true;
};

RunResult Fault(std::string why) {
    // The outcome is already Fault by default, so only the reason is filled in.
    RunResult r;
    r.fault = std::move(why);
    return r;
}

std::string Quoted(std::string_view line) {
    return "'" + game::LevelText::Printable(line) + "'";
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

/// The last line of the output that holds more than white space.
std::string_view LastLine(std::string_view output) {
    // Goes from the end backwards, dropping a blank line at each turn: "a\nb\n\n" gives "b".
    while (!output.empty()) {
        size_t cut = output.find_last_of('\n');
        std::string_view line = cut == std::string_view::npos ? output : output.substr(cut + 1);
        if (!game::LevelText::Trim(line).empty()) return game::LevelText::Trim(line);
        if (cut == std::string_view::npos) break;
        output = output.substr(0, cut);
    }
    return {};
}

}  // namespace

RunResult ParseRunLine(std::string_view line, int32_t level) {
    line = game::LevelText::Trim(line);
    Cursor c(line);
    int32_t number = 0;
    c.Literal("level ");
    c.Number(number);
    c.Literal(": ");
    if (!c.ok()) return Fault("printed " + Quoted(line) + ", not a result line");
    if (number != level)
        return Fault("printed a result for level " + std::to_string(number) + ": " + Quoted(line));
    RunResult r;
    // The word is tried on a copy, because a failed Literal would spoil `c` for the alternatives
    // that follow.
    Cursor broken = c;
    if (broken.Literal("broken") && broken.AtEnd()) {
        r.outcome = RunOutcome::Broken;
        return r;
    }
    Cursor won = c;
    if (won.Literal("won"))
        r.outcome = RunOutcome::Won, c = won;
    else if (c.Literal("lost"))
        r.outcome = RunOutcome::Lost;
    // If neither word matched, `c` has already failed on "lost"; these steps then do nothing and
    // the check below reports the line.
    c.Literal(", shots ");
    c.Number(r.shots);
    c.Literal(", score ");
    c.Number(r.score);
    c.Literal(", stars ");
    c.Number(r.stars);
    // Text after the stars is a fault too, and the signs are checked because from_chars accepts a
    // minus.
    if (!c.AtEnd() || r.shots < 0 || r.score < 0 || r.stars < 0 || r.stars > 3)
        return Fault("printed " + Quoted(line) + ", not a result line");
    return r;
}

RunResult ClassifyRun(const ChildExit& exit, std::string_view output, int32_t level) {
    // Tested before the signal, so that a child killed for running too long is reported as a
    // timeout and not by the signal that ended it.
    if (exit.timedOut)
        return Fault("still running after " + Seconds(exit.timeoutSeconds) + " s, killed");
    if (exit.signal != 0)
        return Fault("stopped by signal " + std::to_string(exit.signal) + " (" +
                     strsignal(exit.signal) + ")");
    std::string_view line = LastLine(output);
    // The status alone settles this case, whatever was printed.
    if (exit.status == kBrokenStatus) {
        RunResult r;
        r.outcome = RunOutcome::Broken;
        return r;
    }
    if (exit.status != 0) return Fault("exit status " + std::to_string(exit.status));
    // A clean exit without a result: the game-time cap ran out before the level ended.
    if (line.empty())
        return Fault("printed no result line in " + Seconds(exit.gameSeconds) + " s of game time");
    return ParseRunLine(line, level);
}

}  // namespace levelprove
