#pragma once

namespace engine {

/// For a program that opens a window: call first thing in main(). Started with the engine's
/// hidden probe argument, the process looks at the accelerated renderer, writes what it found
/// and ends here. Otherwise it returns at once, and this program's windows learn what the
/// accelerated renderer is from such a child: a CPU rasterizer they would not draw with
/// (llvmpipe and its LLVM) then never loads into the program. Without this call, a window asks
/// in its own process.
void AnswerRendererProbe(int argc, char** argv);

}  // namespace engine
