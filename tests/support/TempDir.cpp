/*
 * Gives a test a uniquely named folder under the system's temporary directory, deletes it with the
 * object, and lists folders in a repeatable order.
 */
#include "support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace glyphmason::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glyphmason-test-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so the pattern must be writable and is
    // the path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // The directory iterator promises no order.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace glyphmason::testing
