/*
 * Reduces a file's stat result to values that can be compared; a failed stat and anything but a
 * regular file give the same default stamp.
 */
#include "cli/FileStamp.h"

#include <sys/stat.h>

namespace glyphmason::cli {

FileStamp stampOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return {};
    }
    return {true,
            std::uint64_t(status.st_dev),
            std::uint64_t(status.st_ino),
            std::int64_t(status.st_mtim.tv_sec),
            std::int64_t(status.st_mtim.tv_nsec),
            std::uint64_t(status.st_size)};
}

} // namespace glyphmason::cli
