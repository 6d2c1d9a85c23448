#pragma once

#include <string>

namespace glyphmason::cli {

// A new private folder under the temporary folder (TMPDIR, or /tmp), removed with all it holds when
// it goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] explicit operator bool() const { return !path_.empty(); }
    [[nodiscard]] const std::string& path() const { return path_; }
    // Why it could not be made.
    [[nodiscard]] const std::string& reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

} // namespace glyphmason::cli
