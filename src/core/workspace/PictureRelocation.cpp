/*
 * Searches a workspace's folder for a picture whose stored path no longer opens. The stored path
 * is split into parts, and ever shorter runs of its trailing parts are appended to the folder
 * until one names a readable regular file.
 */
#include "workspace/PictureRelocation.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace glyphmason::workspace {

namespace {

bool opensAsFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload reports failure as false instead of throwing.
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), R_OK) == 0;
}

// Keeps empty parts: "/a//b" gives "", "a", "" and "b".
std::vector<std::string> partsOf(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : path) {
        if (c == '/' || c == '\\') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

bool isUsablePart(const std::string& part) {
    return !part.empty() && part != "." && part != "..";
}

} // namespace

std::optional<std::string> relocatedPicture(const std::string& storedPath,
                                            const std::string& workspaceFolder) {
    if (storedPath.empty() || workspaceFolder.empty() || opensAsFile(storedPath)) {
        return std::nullopt;
    }
    const std::vector<std::string> parts = partsOf(storedPath);
    // The trailing parts that can be used at all: a "." or ".." ends them.
    std::size_t first = parts.size();
    // Empty parts do not end the run, but for /a/../b/c.png it stops after "..", leaving b/c.png
    // and c.png to try.
    while (first > 0 && (isUsablePart(parts[first - 1]) || parts[first - 1].empty())) {
        --first;
    }
    for (std::size_t start = first; start < parts.size(); ++start) {
        // Starting at an empty part would repeat the next candidate.
        if (!isUsablePart(parts[start])) {
            continue;
        }
        std::filesystem::path candidate(workspaceFolder);
        for (std::size_t i = start; i < parts.size(); ++i) {
            if (isUsablePart(parts[i])) {
                candidate /= parts[i];
            }
        }
        if (opensAsFile(candidate)) {
            return candidate.string();
        }
    }
    return std::nullopt;
}

} // namespace glyphmason::workspace
