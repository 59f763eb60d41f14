/*
 * Reads and writes the pixel size held by the current engine, with ScreenSize's defaults when
 * there is none.
 */
#include "engine/render/screen.h"

#include "engine/engine.h"

namespace engine {

int Screen::width() {
    return Engine::exists() ? Engine::current().screen().width : ScreenSize{}.width;
}
int Screen::height() {
    return Engine::exists() ? Engine::current().screen().height : ScreenSize{}.height;
}
void Screen::SetSize(int width, int height) {
    if (!Engine::exists()) return;
    ScreenSize& size = Engine::current().screen();
    // Each side is checked alone: SetSize(0, 800) changes only the height.
    if (width > 0) size.width = width;
    if (height > 0) size.height = height;
}

}  // namespace engine
