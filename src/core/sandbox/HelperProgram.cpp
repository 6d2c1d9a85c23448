/*
 * Looks for the helper executable in up to three places in turn; an empty result means that none
 * was found.
 */
#include "sandbox/HelperProgram.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace glyphmason::sandbox {

namespace {

constexpr const char* programName = "glyphmason-render";

bool isExecutable(const std::filesystem::path& path) {
    // With an error code, a missing file gives false and no exception.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

std::string helperProgramPath() {
    // The variable's value is returned as it stands, without the executable test; an empty value
    // counts as unset.
    if (const char* named = std::getenv("GLYPHMASON_RENDERER"); named != nullptr && *named != '\0') {
        return named;
    }
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    const std::filesystem::path folder = self.parent_path();
    const std::filesystem::path beside = folder / programName;
    if (isExecutable(beside)) {
        return beside.string();
    }
    // Normalising works on the path's text alone and does not consult the file system.
    const std::filesystem::path installed =
        (folder / GLYPHMASON_LIBEXEC_FROM_BIN / programName).lexically_normal();
    return isExecutable(installed) ? installed.string() : std::string();
}

} // namespace glyphmason::sandbox
