#include "apps/zoopop/stop_signals.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>

namespace app {
namespace {

// Long enough for a frame and a clean shut-down, short enough for a service manager.
constexpr unsigned kGraceSeconds = 2;

// The only state the handlers touch.
volatile std::sig_atomic_t gStopSignal = 0;

// Async-signal-safe: the default action for the signal, then the signal itself.
[[noreturn]] void DieBy(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(signal);
    _exit(128 + signal);  // only if the signal could not end the process
}

extern "C" void OnGraceOver(int signal) {
    DieBy(gStopSignal != 0 ? static_cast<int>(gStopSignal) : signal);
}

extern "C" void OnStop(int signal) {
    if (gStopSignal != 0) DieBy(signal);  // a second signal: no more waiting
    gStopSignal = signal;
    alarm(kGraceSeconds);
}

void Handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallStopSignals() {
    Handle(SIGALRM, OnGraceOver);
    Handle(SIGTERM, OnStop);
    Handle(SIGINT, OnStop);
}

int StopSignal() {
    return gStopSignal;
}

void EndByStopSignal() {
    DieBy(gStopSignal != 0 ? static_cast<int>(gStopSignal) : SIGTERM);
}

}  // namespace app
