/*
 * Creates a uniquely named folder on construction and deletes it on destruction.
 */
#include "cli/ScratchFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace glyphmason::cli {

ScratchFolder::ScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/glyphmason-XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable buffer with a closing
    // null.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        reason_ = std::strerror(errno);
        return;
    }
    path_ = name.data();
}

ScratchFolder::~ScratchFolder() {
    if (!path_.empty()) {
        std::error_code ignored;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
}

} // namespace glyphmason::cli
