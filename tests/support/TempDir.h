#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace glyphmason::testing {

// A fresh folder of its own for one test, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The full path of a file inside the folder, as the program's paths are held.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The names of what a folder holds, sorted.
[[nodiscard]] std::vector<std::string> namesIn(const std::filesystem::path& folder);

} // namespace glyphmason::testing
