#include "engine/render/screen.h"

namespace engine {
namespace {

int screenWidth = 540;
int screenHeight = 960;

}  // namespace

int Screen::width() {
    return screenWidth;
}
int Screen::height() {
    return screenHeight;
}
void Screen::SetSize(int width, int height) {
    if (width > 0) screenWidth = width;
    if (height > 0) screenHeight = height;
}

}  // namespace engine
