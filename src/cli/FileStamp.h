#pragma once

#include <cstdint>
#include <string>

namespace glyphmason::cli {

// What tells one version of a file from another: a file replaced through a rename has a new inode,
// one written in place a new modification time.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::uint64_t size = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the regular file at the path; `exists` false for anything else.
[[nodiscard]] FileStamp stampOf(const std::string& path);

} // namespace glyphmason::cli
