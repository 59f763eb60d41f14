#pragma once

namespace app {

/// SIGTERM and SIGINT end the program at any time: the first asks the frame loop to stop, and
/// if the program has not ended within a short grace period (a long frame or load), or a second
/// signal comes, it ends at once with the signal's own status.
void InstallStopSignals();

/// The stop signal received so far, 0 for none.
int StopSignal();

/// Ends the process by the signal received, so the caller sees the conventional status.
[[noreturn]] void EndByStopSignal();

}  // namespace app
