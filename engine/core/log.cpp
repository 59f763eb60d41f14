/*
 * Sends each line to the captures of the current log and of the logs along its outer_ chain, then
 * to stderr unless the current log is quiet. The current log is looked up at each write, so it
 * follows engines as they come and go. Captures and logs hold plain pointers to each other, and
 * each destructor unlinks its own side.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/engine.h"

namespace engine {
namespace {

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

LogState& CurrentLog() {
    return Engine::exists() ? Engine::current().log() : Log::program();
}

}  // namespace

// Kept apart from the constructor below, which calls Log::program() and would re-enter the
// initialisation of that static.
LogState::LogState(ProgramTag) {}

// The quiet flag is copied once, so later changes to the program's log do not reach this one.
LogState::LogState(LogState* outer) : quiet_(Log::program().quiet()), outer_(outer) {}

LogState::~LogState() {
    // A capture may outlive its log; the null owner tells its destructor that there is no list to
    // leave.
    for (LogCapture* capture : captures_) capture->owner_ = nullptr;
}

LogState& Log::program() {
    static LogState log{LogState::ProgramTag{}};
    return log;
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& log = CurrentLog();
    for (LogState* s = &log; s; s = s->outer_)
        for (LogCapture* capture : s->captures_)
            capture->lines_.push_back({level, std::string(message)});
    if (!log.quiet()) {
        // The length is passed along because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()),
                     message.data());
    }
}

void Log::SetQuiet(bool quiet) {
    CurrentLog().setQuiet(quiet);
}

LogCapture::LogCapture() : owner_(&CurrentLog()) {
    owner_->captures_.push_back(this);
}

LogCapture::~LogCapture() {
    if (!owner_) return;
    auto& captures = owner_->captures_;
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

// A line counts once however often it holds the text, and an empty text matches every line.
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.text.find(text) != std::string::npos;
    }));
}

}  // namespace engine
