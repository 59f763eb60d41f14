#include "engine/render/detail/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

// Where SDL's PNG writer sends its bytes; keeps the first failure, since the writer itself
// does not always pass a short write on.
struct Sink {
    int fd = -1;
    int error = 0;
};

size_t SDLCALL SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* sink = static_cast<Sink*>(rw->hidden.unknown.data1);
    if (sink->error || size == 0) return 0;
    const char* at = static_cast<const char*>(data);
    size_t left = size * count;
    while (left > 0) {
        ssize_t n = ::write(sink->fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            sink->error = n < 0 ? errno : EIO;
            return (size * count - left) / size;
        }
        at += n;
        left -= static_cast<size_t>(n);
    }
    return count;
}

Sint64 SDLCALL SinkSize(SDL_RWops*) {
    return -1;
}

Sint64 SDLCALL SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* sink = static_cast<Sink*>(rw->hidden.unknown.data1);
    int how = whence == RW_SEEK_SET ? SEEK_SET : whence == RW_SEEK_CUR ? SEEK_CUR : SEEK_END;
    off_t at = ::lseek(sink->fd, static_cast<off_t>(offset), how);
    if (at < 0) return SDL_SetError("cannot seek: %s", std::strerror(errno));
    return at;
}

size_t SDLCALL SinkRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

int SDLCALL SinkClose(SDL_RWops*) {
    return 0;  // the descriptor is closed by the writer, which checks the result
}

std::string Why(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// A new file beside `path`, named after it and this process, never one that exists.
int OpenBeside(const std::string& path, std::string& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary =
            path + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes the PNG into `fd` and closes it; the reason it failed, or empty.
std::string WriteAndClose(SDL_Surface* surface, int fd) {
    Sink sink{fd};
    std::string why;
    if (SDL_RWops* rw = SDL_AllocRW()) {
        rw->size = SinkSize;
        rw->seek = SinkSeek;
        rw->read = SinkRead;
        rw->write = SinkWrite;
        rw->close = SinkClose;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = &sink;
        int saved = IMG_SavePNG_RW(surface, rw, 0);
        SDL_FreeRW(rw);
        if (sink.error)
            why = Why(sink.error);
        else if (saved != 0)
            why = IMG_GetError();
    } else {
        why = SDL_GetError();
    }
    // On disk before it takes the old file's place; a device that cannot sync is not a fault.
    if (why.empty() && ::fsync(fd) != 0 && errno != EINVAL) why = Why(errno);
    if (::close(fd) != 0 && why.empty()) why = Why(errno);
    return why;
}

}  // namespace

bool WritePngFile(SDL_Surface* surface, const std::string& path) {
    return WritePngFile(surface, path, {});
}

bool WritePngFile(SDL_Surface* surface, const std::string& path, const OpenPngFile& open) {
    auto fail = [&](const std::string& why) {
        Log::Error("render: cannot write " + path + ": " + why);
        return false;
    };
    if (!surface) return fail("there is no image");
    std::string temporary;
    int fd = open ? (temporary = path + ".tmp", open(temporary)) : OpenBeside(path, temporary);
    if (fd < 0) return fail(Why(errno));
    std::string why = WriteAndClose(surface, fd);
    if (why.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) why = Why(errno);
    if (!why.empty()) {
        ::unlink(temporary.c_str());
        return fail(why);
    }
    return true;
}

}  // namespace engine
