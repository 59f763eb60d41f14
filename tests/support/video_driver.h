#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

/// SDL's video driver for the test's life; the one set before comes back after.
class VideoDriver {
public:
    explicit VideoDriver(const char* name) {
        if (const char* was = std::getenv("SDL_VIDEODRIVER")) previous_ = was;
        setenv("SDL_VIDEODRIVER", name, 1);
    }
    ~VideoDriver() {
        if (previous_)
            setenv("SDL_VIDEODRIVER", previous_->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }
    VideoDriver(const VideoDriver&) = delete;
    VideoDriver& operator=(const VideoDriver&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace testing_support
