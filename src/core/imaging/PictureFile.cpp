#include "imaging/PictureFile.h"

#include "imaging/FileDescriptor.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyphmason::imaging {

std::optional<std::vector<std::uint8_t>> readRegularFile(const std::string& path, std::uintmax_t maxBytes) {
    // Non-blocking so that a fifo cannot hang the open, and no controlling terminal; what was opened
    // is then checked to be a regular file, with no separate look at the path before (which a file put
    // in its place afterwards would escape anyway).
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        std::uintmax_t(info.st_size) > maxBytes) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(std::size_t(info.st_size));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        filled += std::size_t(got);
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace glyphmason::imaging
