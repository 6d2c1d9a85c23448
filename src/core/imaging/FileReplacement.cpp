#include "imaging/FileReplacement.h"

#include "imaging/FileDescriptor.h"
#include "imaging/TemporaryCleanup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyphmason::imaging {

namespace {

// Links followed before giving up, as the system does for a path.
constexpr int maxLinkDepth = 40;
// Attempts at a free random name before giving up.
constexpr int maxNameAttempts = 16;
// Unnamed files a batch keeps open; past them a file is given its temporary name as soon as it is
// written, so that a batch of thousands stays within the limit of open files.
constexpr std::size_t maxOpenUnnamed = 128;

int lastError() {
    return errno != 0 ? errno : EIO;
}

std::string folderOf(const std::string& target) {
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// The system follows a link in a sticky folder that anyone may write to only when the link belongs to
// the folder's owner or to the process's user (fs.protected_symlinks): another user's link there must
// not make us replace a file of ours.
bool mayFollow(const std::filesystem::path& link, const struct stat& linkInfo) {
    struct stat folder {};
    if (::stat(folderOf(link.string()).c_str(), &folder) != 0) {
        return false;
    }
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || linkInfo.st_uid == folder.st_uid || linkInfo.st_uid == ::geteuid();
}

// The file a path names once every symbolic link on its last part is followed; the path itself when
// it names nothing yet. Sets `error` for a loop of links, an unreadable link or one the system would
// not follow.
std::string followLinks(const std::string& path, int& error) {
    std::filesystem::path current(path);
    for (int depth = 0; depth < maxLinkDepth; ++depth) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return current.string();
        }
        if (!mayFollow(current, info)) {
            error = EACCES;
            return {};
        }
        std::string link(std::size_t(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length < 0) {
            error = lastError();
            return {};
        }
        link.resize(std::size_t(length));
        const std::filesystem::path next(link);
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    error = ELOOP;
    return {};
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

// The old file's owner, group and permission bits on the new one. The owner (and perhaps the group)
// can only be given by a process allowed to; what it may not set stays its own.
void takeOver(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // The group alone may still be given; if not, the process's own stays. (A cast to void does not
        // quiet the fortified declaration's unused-result warning.)
        [[maybe_unused]] const int groupGiven = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    static_cast<void>(::fchmod(fd, old.st_mode & 07777));
}

bool syncFolder(const std::string& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.get() >= 0 && ::fsync(fd.get()) == 0;
}

// The system has no unnamed files in this folder's file system (or at all).
bool lacksUnnamedFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

} // namespace

// The new content of one target while it is being written: an unnamed file in the target's folder
// where the file system has them, which nothing can see or leave behind until it is linked under a
// random temporary name just before the rename; a file of such a name from the start where it has
// not. A named one is removed if a signal ends the run.
class PendingFile {
public:
    explicit PendingFile(std::string target) : target_(std::move(target)) {}
    ~PendingFile() { discard(); }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    [[nodiscard]] const std::string& target() const { return target_; }

    WriteResult create(mode_t mode) {
        const std::string folder = folderOf(target_);
        removeStaleTemporaries(folder);
        fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            return {};
        }
        if (!lacksUnnamedFiles(errno)) {
            return WriteResult(lastError());
        }
        for (int attempt = 0; attempt < maxNameAttempts; ++attempt) {
            std::string name = temporaryNameFor(target_);
            ArmedTemporary armed(name);
            fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
            if (fd_ >= 0) {
                temporary_ = std::move(name);
                armed_ = std::move(armed);
                return {};
            }
            if (errno != EEXIST) {
                break;
            }
        }
        return WriteResult(lastError());
    }

    [[nodiscard]] int fd() const { return fd_; }
    [[nodiscard]] bool isOpen() const { return fd_ >= 0; }

    // Gives an unnamed file its temporary name and closes it; a named one is only closed.
    WriteResult name() {
        if (temporary_.empty() && fd_ >= 0) {
            const std::string self = "/proc/self/fd/" + std::to_string(fd_);
            int error = EEXIST;
            for (int attempt = 0; attempt < maxNameAttempts && error == EEXIST; ++attempt) {
                std::string name = temporaryNameFor(target_);
                ArmedTemporary armed(name);
                if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                    temporary_ = std::move(name);
                    armed_ = std::move(armed);
                    error = 0;
                } else {
                    error = lastError();
                }
            }
            if (error != 0) {
                return WriteResult(error);
            }
        }
        return close();
    }

    WriteResult close() {
        if (fd_ < 0) {
            return {};
        }
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? WriteResult() : WriteResult(lastError());
    }

    WriteResult sync() {
        if (fd_ >= 0) {
            return ::fsync(fd_) == 0 ? WriteResult() : WriteResult(lastError());
        }
        FileDescriptor fd(::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC));
        return fd.get() >= 0 && ::fsync(fd.get()) == 0 ? WriteResult() : WriteResult(lastError());
    }

    // Renames the file over its target; it is gone either way afterwards.
    WriteResult putInPlace() {
        const WriteResult named = name();
        if (!named) {
            discard();
            return named;
        }
        if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
            const WriteResult failed(lastError());
            discard();
            return failed;
        }
        temporary_.clear();
        armed_.disarm();
        return {};
    }

    // Closes and removes the file.
    void discard() {
        static_cast<void>(close());
        if (!temporary_.empty()) {
            ::unlink(temporary_.c_str());
            temporary_.clear();
        }
        armed_.disarm();
    }

private:
    std::string target_;
    int fd_ = -1;
    std::string temporary_;
    ArmedTemporary armed_;
};

namespace {

struct Written {
    std::unique_ptr<PendingFile> file;
    WriteResult result;
};

// Writes the new content of `path` beside the file it names, flushed to disk when `flush` is set.
Written writeBeside(const std::string& path, const std::uint8_t* data, std::size_t size, bool flush) {
    Written written;
    if (path.empty()) {
        written.result = WriteResult(ENOENT);
        return written;
    }
    int error = 0;
    std::string target = followLinks(path, error);
    if (error != 0) {
        written.result = WriteResult(error);
        return written;
    }
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        written.result = WriteResult(EISDIR);
        return written;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        // A device or a fifo is not replaced by a file.
        written.result = WriteResult(EINVAL);
        return written;
    }
    auto file = std::make_unique<PendingFile>(std::move(target));
    written.result = file->create(exists ? 0600 : 0666);
    if (!written.result) {
        return written;
    }
    errno = 0;
    bool complete = writeAll(file->fd(), data, size);
    if (complete && exists) {
        takeOver(file->fd(), old);
    }
    if (complete && !flush) {
        // The flush comes later, for many files together; the writeback can start now.
        static_cast<void>(::sync_file_range(file->fd(), 0, 0, SYNC_FILE_RANGE_WRITE));
    }
    complete = complete && (!flush || ::fsync(file->fd()) == 0);
    if (!complete) {
        written.result = WriteResult(lastError());
        file->discard();
        return written;
    }
    written.file = std::move(file);
    return written;
}

} // namespace

std::string WriteResult::reason() const {
    if (error_ == 0) {
        return {};
    }
    if (error_ == notEncodable) {
        return "the picture cannot be written in this format";
    }
    return std::strerror(error_);
}

WriteResult replaceFileContent(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const Written written = writeBeside(path, data, size, true);
    if (!written.result) {
        return written.result;
    }
    const WriteResult placed = written.file->putInPlace();
    if (placed) {
        // The rename is on disk only once the folder is; the file is complete either way.
        static_cast<void>(syncFolder(folderOf(written.file->target())));
    }
    return placed;
}

WriteResult probeReplacement(const std::string& path) {
    const Written written = writeBeside(path, nullptr, 0, false);
    if (written.file) {
        written.file->discard();
    }
    return written.result;
}

FileReplacementBatch::FileReplacementBatch() = default;

FileReplacementBatch::~FileReplacementBatch() = default;

WriteResult FileReplacementBatch::add(const std::string& path, const std::uint8_t* data, std::size_t size) {
    Written written = writeBeside(path, data, size, false);
    if (!written.result) {
        return written.result;
    }
    if (openFiles_ >= maxOpenUnnamed || !written.file->isOpen()) {
        const WriteResult named = written.file->name();
        if (!named) {
            written.file->discard();
            return named;
        }
    } else {
        ++openFiles_;
    }
    pending_.push_back({path, std::move(written.file)});
    return {};
}

std::vector<FileReplacementBatch::Outcome> FileReplacementBatch::commit() {
    std::vector<Pending> files = std::move(pending_);
    pending_.clear();
    openFiles_ = 0;
    std::vector<Outcome> failures;
    // Every file's data is on disk before any rename. Their writeback started as each was written,
    // so these flushes mostly wait for what is already under way, not one after another.
    for (const Pending& file : files) {
        const WriteResult synced = file.file->sync();
        if (!synced) {
            for (const Pending& each : files) {
                each.file->discard();
                failures.push_back({each.path, synced});
            }
            return failures;
        }
    }
    std::set<std::string> folders;
    for (const Pending& file : files) {
        const WriteResult placed = file.file->putInPlace();
        if (placed) {
            folders.insert(folderOf(file.file->target()));
        } else {
            failures.push_back({file.path, placed});
        }
    }
    for (const std::string& folder : folders) {
        static_cast<void>(syncFolder(folder));
    }
    return failures;
}

} // namespace glyphmason::imaging
