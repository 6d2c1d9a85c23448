#pragma once

namespace glyphmason::testing {

// For its lifetime the calling thread obeys file permissions even when it runs as root: the
// capabilities that override them are dropped from its effective set and given back at the end.
// Without them a read-only folder refuses new files, as it does for every other user.
class ObeyFilePermissions {
public:
    ObeyFilePermissions();
    ~ObeyFilePermissions();
    ObeyFilePermissions(const ObeyFilePermissions&) = delete;
    ObeyFilePermissions& operator=(const ObeyFilePermissions&) = delete;

private:
    bool dropped_ = false;
    unsigned effective_[2] = {0, 0};
};

// True when the process runs as root, and so may give files to other users.
[[nodiscard]] bool runsAsRoot();

} // namespace glyphmason::testing
