/*
 * Tests the renderer probe, a child process that looks for an accelerated renderer and reports on
 * its standard output. The tests climb in steps: JudgeProbe is fed made-up child runs, then text
 * from the Format functions is read back through it, then RendererProbe runs shell commands that
 * misbehave, and last this test program itself. For that last step a static initializer recognises
 * the probe's arguments and answers before GoogleTest starts. Results are compared as a
 * ProbeOutcome, which the helpers Answer and Failure build with either an answer or a reason.
 */
#include "engine/render/detail/renderer_probe.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/render/probe_program.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/video_driver.h"

namespace engine::testing {
namespace {

// Started as the probe (from a test below, or a window's test), this program answers it the way a
// game's main() does, before any test runs. The arguments are read from /proc: main() has not
// run yet.
[[maybe_unused]] const bool kAnswersTheProbe = [] {
    // Runs during static initialisation, so it uses nothing but its own locals: the constants
    // further down in this file are not yet constructed at this point.
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    // The kernel ends each argument with a zero byte. For "a\0b\0" the loop takes "a" from 0 to 1,
    // "b" from 2 to 3, and stops at 4, the size. An empty argument keeps its place as an empty
    // string, so the count stays right.
    for (size_t start = 0; start < line.size();) {
        size_t end = line.find('\0', start);
        // Covers a last argument without its zero byte; end + 1 then lies past the size and the
        // loop ends.
        if (end == std::string::npos) end = line.size();
        args.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    // The pointers lead into the strings of args, so args must not grow or go away once they are
    // taken. The closing null follows the convention for argv and is not part of the count passed
    // on.
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (IsRendererProbe(static_cast<int>(args.size()), argv.data())) AnswerRendererProbeAndExit();
    return true;
}();

// A whole number of seconds, so the expected reason reads "3 s"; the shorter limits below are told
// in milliseconds.
constexpr std::chrono::milliseconds kLimit{3000};
// The full form of an answer: a version line, the renderer's name, its GL string and a closing
// "end", each ended by a line feed. The rejected rows below each break one of these points or send
// something else entirely.
const std::string kGpuAnswer =
    "renderer-probe 1\nname opengl\ngl Mesa Intel(R) UHD Graphics\nend\n";

// A finished child as JudgeProbe sees it, with the outcome it must give. No process is started for
// these rows, so rare endings can be tested without provoking them.
struct JudgeCase {
    const char* name;
    ChildRun run;
    ProbeOutcome outcome;
};

ChildRun Exited(std::string output, int status = 0) {
    ChildRun run;
    run.output = std::move(output);
    run.exitStatus = status;
    return run;
}

ChildRun Signalled(int signal, std::string output = {}) {
    ChildRun run;
    run.output = std::move(output);
    run.signal = signal;
    return run;
}

// The empty second part means that nothing failed. An empty name is still an answer: it says that
// there is no accelerated renderer.
ProbeOutcome Answer(std::string name, std::string gl) {
    return {ProbeAnswer{std::move(name), std::move(gl)}, {}};
}

ProbeOutcome Failure(std::string why) {
    return {std::nullopt, std::move(why)};
}

const ProbeOutcome kNotUnderstood = Failure("its answer is not understood");

class JudgeProbeTest : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(JudgeProbeTest, OnlyAWholeAnswerFromACleanExitIsTaken) {
    EXPECT_EQ(JudgeProbe(GetParam().run, kLimit), GetParam().outcome);
}

// The order of the checks matters when several things are wrong at once. A child stopped for its
// time or its flood of output also carries SIGKILL, yet the limit must be named, not the signal. A
// signal or a failing status outweighs a complete answer, while a non-empty "error" line outweighs
// the status, and an empty one falls back to it.
INSTANTIATE_TEST_SUITE_P(
    Cases, JudgeProbeTest,
    ::testing::Values(
        JudgeCase{"gpu", Exited(kGpuAnswer), Answer("opengl", "Mesa Intel(R) UHD Graphics")},
        JudgeCase{
            "llvmpipe",
            Exited("renderer-probe 1\nname opengl\ngl llvmpipe (LLVM 15.0.6, 256 bits)\nend\n"),
            Answer("opengl", "llvmpipe (LLVM 15.0.6, 256 bits)")},
        JudgeCase{"notOpenGl", Exited("renderer-probe 1\nname direct3d11\ngl \nend\n"),
                  Answer("direct3d11", "")},
        // SDL could make no accelerated renderer: an answer, not a failure.
        JudgeCase{"noAccelerated", Exited("renderer-probe 1\nname \ngl \nend\n"), Answer("", "")},
        // The child could not look: its own reason, whatever its status.
        JudgeCase{"noDisplay",
                  Exited("renderer-probe 1\nerror no display: x11 not available\nend\n", 1),
                  Failure("no display: x11 not available")},
        JudgeCase{"emptyError", Exited("renderer-probe 1\nerror \nend\n", 1),
                  Failure("it ended with status 1")},
        JudgeCase{"cannotStart",
                  [] {
                      // No output and no signal are set: the start error alone has to decide the
                      // outcome.
                      ChildRun run;
                      run.startError = "No such file or directory";
                      return run;
                  }(),
                  Failure("it could not be started: No such file or directory")},
        JudgeCase{"hung",
                  [] {
                      ChildRun run = Signalled(SIGKILL);
                      run.timedOut = true;
                      return run;
                  }(),
                  Failure("it did not end within 3 s")},
        JudgeCase{"flooded",
                  [] {
                      // The output is filled exactly to the maximum; the flag, not the length,
                      // tells that there was more.
                      ChildRun run = Signalled(SIGKILL, std::string(kRendererProbeMaxAnswer, 'x'));
                      run.tooLong = true;
                      return run;
                  }(),
                  Failure("it answered more than 4096 bytes")},
        JudgeCase{"crashed", Signalled(SIGSEGV), Failure("it was ended by SIGSEGV")},
        // A driver that aborts on its way out has said nothing to trust.
        JudgeCase{"crashedAfterAnswering", Signalled(SIGABRT, kGpuAnswer),
                  Failure("it was ended by SIGABRT")},
        JudgeCase{"failedAfterAnswering", Exited(kGpuAnswer, 23),
                  Failure("it ended with status 23")},
        JudgeCase{"garbage", Exited("hello\n"), kNotUnderstood},
        JudgeCase{"nothing", Exited(""), kNotUnderstood},
        JudgeCase{"cutShort", Exited("renderer-probe 1\nname opengl\n"), kNotUnderstood},
        JudgeCase{"lastLineUnended", Exited("renderer-probe 1\nname opengl\ngl llvmpipe\nend"),
                  kNotUnderstood},
        JudgeCase{"otherVersion", Exited("renderer-probe 2\nname opengl\ngl llvmpipe\nend\n"),
                  kNotUnderstood},
        JudgeCase{"linesSwapped", Exited("renderer-probe 1\ngl llvmpipe\nname opengl\nend\n"),
                  kNotUnderstood},
        JudgeCase{"lineMore", Exited("renderer-probe 1\nname opengl\ngl x\nextra\nend\n"),
                  kNotUnderstood},
        JudgeCase{"keyWithoutSpace", Exited("renderer-probe 1\nname\ngl\nend\n"), kNotUnderstood},
        JudgeCase{"controlCharacter",
                  Exited("renderer-probe 1\nname open\x1bgl\ngl llvmpipe\nend\n"), kNotUnderstood},
        JudgeCase{"carriageReturns",
                  Exited("renderer-probe 1\r\nname opengl\r\ngl llvmpipe\r\nend\r\n"),
                  kNotUnderstood},
        JudgeCase{"glWithoutRenderer", Exited("renderer-probe 1\nname \ngl llvmpipe\nend\n"),
                  kNotUnderstood}),
    [](const auto& info) { return std::string(info.param.name); });

// 250 ms is no whole number of seconds and must not be rounded to "0 s". Only the timeout flag is
// set, so the verdict does not depend on a signal being recorded as well.
TEST(JudgeProbeTest, TheLimitIsSaidInItsOwnUnit) {
    ChildRun run;
    run.timedOut = true;
    EXPECT_EQ(JudgeProbe(run, std::chrono::milliseconds(250)).failure,
              "it did not end within 250 ms");
}

// The strings handed to the writer and those the reader must get back. They differ only where the
// writer has to change something to keep the line format intact.
struct FormatCase {
    const char* name;
    ProbeAnswer found;
    ProbeAnswer read;
};

class FormatProbeTest : public ::testing::TestWithParam<FormatCase> {};

// What the child writes is what the parent reads, with a line break or a control character
// in a driver's string made harmless and an endless one cut.
TEST_P(FormatProbeTest, TheAnswerReadsBackAsWritten) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(JudgeProbe(Exited(FormatProbeAnswer(c.found)), kLimit), (ProbeOutcome{c.read, {}}));
}

// Line feeds and carriage returns turn into "?" one for one, so "two\nlines\r" reads back as
// "two?lines?". A string of 1000 characters is cut to 256, while the multi-byte character in
// "utf8" comes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatProbeTest,
    ::testing::Values(FormatCase{"plain",
                                 {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)"},
                                 {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)"}},
                      FormatCase{"none", {"", ""}, {"", ""}},
                      FormatCase{"utf8", {"opengl", "Radeon™ Pro"}, {"opengl", "Radeon™ Pro"}},
                      FormatCase{"lineBreak", {"opengl", "two\nlines\r"}, {"opengl", "two?lines?"}},
                      FormatCase{"endless",
                                 {"opengl", std::string(1000, 'g')},
                                 {"opengl", std::string(256, 'g')}}),
    [](const auto& info) { return std::string(info.param.name); });

// The line feed inside the reason must not end the "error" line early, or the rest would be read
// as a line of its own and the answer refused. Status 1 is passed along to show that the reason is
// preferred to it.
TEST(FormatProbeTest, AFailureReadsBackAsItsReason) {
    ChildRun run = Exited(FormatProbeFailure("no window: out of\nmemory"), 1);
    EXPECT_EQ(JudgeProbe(run, kLimit), Failure("no window: out of?memory"));
}

// Real children standing in for the probe: how each can go wrong, and that none is left behind.
struct ChildCase {
    const char* name;
    std::vector<std::string> argv;
    ProbeOutcome outcome;
};

// The hanging rows use this limit up in full, so it is kept short; their children would sleep for
// 30 s.
constexpr std::chrono::milliseconds kShortLimit{300};
// The doubled backslashes reach the shell as \n, and its printf turns them into line feeds.
const std::string kPrintGpuAnswer =
    "printf 'renderer-probe 1\\nname opengl\\ngl Mesa Intel(R) UHD Graphics\\nend\\n'";

class ProbeChildTest : public ::testing::TestWithParam<ChildCase> {};

TEST_P(ProbeChildTest, EndsWithinItsLimitWithAnAnswerOrAReason) {
    RendererProbe probe(GetParam().argv, kShortLimit);
    EXPECT_EQ(probe.Finish(), GetParam().outcome);
}

// The hanging rows use exec, so that the sleeper takes over the shell's process and killing the
// child ends it directly. In "hangsAfterAnswering" the command ">&-" closes the output first: the
// parent sees a complete answer and its end, but must still apply the limit to the process itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeChildTest,
    ::testing::Values(
        ChildCase{"answers",
                  {"/bin/sh", "-c", kPrintGpuAnswer},
                  Answer("opengl", "Mesa Intel(R) UHD Graphics")},
        ChildCase{
            "hangs", {"/bin/sh", "-c", "exec sleep 30"}, Failure("it did not end within 300 ms")},
        // Its output closed, but the child itself never ends.
        ChildCase{"hangsAfterAnswering",
                  {"/bin/sh", "-c", kPrintGpuAnswer + "; exec >&-; exec sleep 30"},
                  Failure("it did not end within 300 ms")},
        ChildCase{
            "crashes", {"/bin/sh", "-c", "kill -SEGV $$"}, Failure("it was ended by SIGSEGV")},
        ChildCase{
            "printsGarbage", {"/bin/sh", "-c", "echo 'GL_RENDERER=llvmpipe'"}, kNotUnderstood},
        ChildCase{"floods",
                  {"/bin/sh", "-c", "while :; do echo renderer-probe; done"},
                  Failure("it answered more than 4096 bytes")},
        ChildCase{"fails", {"/bin/sh", "-c", "exit 4"}, Failure("it ended with status 4")},
        // No shell reads the arguments: a space or a quote stays part of the program's name.
        ChildCase{"cannotStart",
                  {"/no such dir/zoopop; echo", "--engine-renderer-probe"},
                  Failure("it could not be started: No such file or directory")},
        ChildCase{"nothingToStart", {}, Failure("it could not be started: Invalid argument")}),
    [](const auto& info) { return std::string(info.param.name); });

// The game's store and sockets are not the child's: only its three standard streams are open,
// and it reads nothing.
TEST(ProbeChildTest, HoldsNoneOfTheProgramsDescriptors) {
    const int held = open("/dev/null", O_RDONLY);  // without O_CLOEXEC, as a careless library would
    // Numbers 0 to 2 are the standard streams, which the child does have, so finding one of them
    // there would prove nothing. This also catches a failed open.
    ASSERT_GE(held, 3);
    // Each violation has its own status: 5 if the descriptor exists in the child, 6 if a line
    // could be read from its input. The answer is printed only when both checks pass, so a failing
    // test names the cause.
    const std::string check = "[ -e /proc/self/fd/" + std::to_string(held) +
                              " ] && exit 5; read line && exit 6; " + kPrintGpuAnswer;
    RendererProbe probe(std::vector<std::string>{"/bin/sh", "-c", check}, kLimit);
    EXPECT_EQ(probe.Finish(), Answer("opengl", "Mesa Intel(R) UHD Graphics"));
    close(held);
}

// A probe given up on (its window failed first) is killed and reaped, not left running.
TEST(ProbeChildTest, AnAbandonedProbeIsKilled) {
    const auto pidFile = std::filesystem::temp_directory_path() /
                         ("renderer-probe-" + std::to_string(getpid()) + ".pid");
    // A file left from an earlier run with the same process id would end the wait below at once
    // and supply a stale number.
    std::filesystem::remove(pidFile);
    pid_t pid = 0;
    {
        // The number is written under another name and then moved into place, so a file that
        // exists is also complete. The exec keeps the shell's process id for the sleeper, which
        // makes $$ the right one to watch.
        RendererProbe probe(
            std::vector<std::string>{"/bin/sh", "-c",
                                     "echo $$ > '" + pidFile.string() + ".tmp' && mv '" +
                                         pidFile.string() + ".tmp' '" + pidFile.string() +
                                         "' && exec sleep 30"},
            kLimit);
        // Waits for at least two seconds in all if the file never comes.
        for (int i = 0; i < 2000 && !std::filesystem::exists(pidFile); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::ifstream(pidFile) >> pid;
        // Needed before the next check: to kill, process 0 means the caller's own group, so a
        // number that was never read would look like a living child.
        ASSERT_GT(pid, 0);
        ASSERT_EQ(kill(pid, 0), 0);
    }
    // Signal 0 sends nothing and only asks whether the process exists. A killed child that nobody
    // has waited for would still be found, so ESRCH shows that the probe's destructor also reaped
    // it.
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
    std::filesystem::remove(pidFile);
}

using testing_support::VideoDriver;

// The engine's own probe, started for real. The dummy driver makes windows but has no GPU.
TEST(RendererProbeTest, UnderTheDummyDriverThereIsNoAcceleratedRenderer) {
    // Set before the probe starts, because the child has to come up under this driver too.
    VideoDriver dummy("dummy");
    RendererProbe probe(kThisProgram, kRendererProbeLimit);
    EXPECT_EQ(probe.Finish(), Answer("", ""));
}

// The reason is worded in the child and travels back through the "error" line, so this covers the
// whole way from the failed start of video to the parent's outcome.
TEST(RendererProbeTest, AProbeThatCannotOpenAWindowSaysWhy) {
    VideoDriver none("no-such-driver");
    RendererProbe probe(kThisProgram, kRendererProbeLimit);
    EXPECT_EQ(probe.Finish(), Failure("no display: no-such-driver not available"));
}

}  // namespace
}  // namespace engine::testing
