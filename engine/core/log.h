#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Severity of a log line.
enum class LogLevel { Info, Warning, Error };

class LogCapture;

/// The log of one engine: whether its lines reach stderr, and the captures opened in it.
/// The program has one too, used while no engine exists.
class LogState {
public:
    /// Quiet when the program's log is (`Log::SetQuiet` outside any engine). `outer` also gets
    /// every line: the log of the enclosing engine, or the program's.
    explicit LogState(LogState* outer);
    /// Open captures keep their lines and see no more.
    ~LogState();
    LogState(const LogState&) = delete;
    LogState& operator=(const LogState&) = delete;

    bool quiet() const { return quiet_; }
    void setQuiet(bool quiet) { quiet_ = quiet; }

private:
    friend class Log;
    friend class LogCapture;
    struct ProgramTag {};
    explicit LogState(ProgramTag);

    bool quiet_ = false;
    LogState* outer_ = nullptr;
    std::vector<LogCapture*> captures_;
};

/// The platform's log: lines go to stderr and to every open capture. Works with no engine:
/// lines then reach stderr and the captures opened outside any engine.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    /// Stops lines from reaching stderr (captures still see them). In an engine it holds until
    /// that engine ends; outside any engine it is the program's choice, which new engines start
    /// from (tools and benchmarks set it before making theirs).
    static void SetQuiet(bool quiet);

    /// The program's log, used while no engine exists (engines chain their own onto it).
    static LogState& program();
};

/// One captured log line.
struct LogLine {
    LogLevel level;
    std::string text;
};

/// Collects the log lines written while it exists; tests assert on the exact texts. One opened in
/// an engine sees the lines of that engine (and of engines made inside it) until the engine
/// ends; one opened outside any engine sees every line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    /// True when a line of this level (any level when omitted) contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    /// How many lines contain the text.
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    friend class LogState;
    LogState* owner_ = nullptr;
    std::vector<LogLine> lines_;
};

}  // namespace engine
