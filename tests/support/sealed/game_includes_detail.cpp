// Built only by the sealed-modules test, which expects this file not to compile: game code may
// not reach the engine's SDL wrappers.
#include "engine/render/detail/sdl_painter.h"

int main() {
    return 0;
}
