#include "imaging/FileReplacement.h"

#include "imaging/FileDescriptor.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyphmason::imaging {

namespace {

// Links followed before giving up, as the system does for a path.
constexpr int maxLinkDepth = 40;

int lastError() {
    return errno != 0 ? errno : EIO;
}

// The file a path names once every symbolic link on its last part is followed; the path itself when
// it names nothing yet. Sets `error` for a loop of links or an unreadable link.
std::string followLinks(const std::string& path, int& error) {
    std::filesystem::path current(path);
    for (int depth = 0; depth < maxLinkDepth; ++depth) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return current.string();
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

std::string folderOf(const std::string& target) {
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

std::string temporaryNameBeside(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path name = target;
    name.replace_filename("." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
                          std::to_string(counter.fetch_add(1)) + ".tmp");
    return name.string();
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

struct Written {
    std::string target;
    std::string temporary;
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
    written.target = followLinks(path, error);
    if (error != 0) {
        written.result = WriteResult(error);
        return written;
    }
    struct stat old {};
    const bool exists = ::stat(written.target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        written.result = WriteResult(EISDIR);
        return written;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        // A device or a fifo is not replaced by a file.
        written.result = WriteResult(EINVAL);
        return written;
    }
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        written.temporary = temporaryNameBeside(written.target);
        fd = ::open(written.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                    exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        written.result = WriteResult(lastError());
        written.temporary.clear();
        return written;
    }
    FileDescriptor file(fd);
    errno = 0;
    bool complete = writeAll(file.get(), data, size);
    if (complete && exists) {
        takeOver(file.get(), old);
    }
    if (complete && !flush) {
        // The flush comes later, for many files together; the writeback can start now.
        static_cast<void>(::sync_file_range(file.get(), 0, 0, SYNC_FILE_RANGE_WRITE));
    }
    complete = complete && (!flush || ::fsync(file.get()) == 0);
    const int writeError = complete ? 0 : lastError();
    const bool closed = file.close();
    if (!complete || !closed) {
        written.result = WriteResult(complete ? lastError() : writeError);
        ::unlink(written.temporary.c_str());
        written.temporary.clear();
    }
    return written;
}

WriteResult putInPlace(const std::string& temporary, const std::string& target) {
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        const WriteResult failed(lastError());
        ::unlink(temporary.c_str());
        return failed;
    }
    return {};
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
    const WriteResult placed = putInPlace(written.temporary, written.target);
    if (placed) {
        // The rename is on disk only once the folder is; the file is complete either way.
        static_cast<void>(syncFolder(folderOf(written.target)));
    }
    return placed;
}

WriteResult probeReplacement(const std::string& path) {
    const Written written = writeBeside(path, nullptr, 0, false);
    if (written.result) {
        ::unlink(written.temporary.c_str());
    }
    return written.result;
}

FileReplacementBatch::~FileReplacementBatch() {
    for (const Pending& file : pending_) {
        ::unlink(file.temporary.c_str());
    }
}

WriteResult FileReplacementBatch::add(const std::string& path, const std::uint8_t* data, std::size_t size) {
    Written written = writeBeside(path, data, size, false);
    if (written.result) {
        pending_.push_back({path, std::move(written.target), std::move(written.temporary)});
    }
    return written.result;
}

std::vector<FileReplacementBatch::Outcome> FileReplacementBatch::commit() {
    std::vector<Pending> files = std::move(pending_);
    pending_.clear();
    std::vector<Outcome> failures;
    // Every file's data is on disk before any rename. Their writeback started as each was written,
    // so these flushes mostly wait for what is already under way, not one after another.
    for (const Pending& file : files) {
        FileDescriptor fd(::open(file.temporary.c_str(), O_RDONLY | O_CLOEXEC));
        if (fd.get() < 0 || ::fsync(fd.get()) != 0) {
            const WriteResult failed(lastError());
            for (const Pending& each : files) {
                ::unlink(each.temporary.c_str());
                failures.push_back({each.path, failed});
            }
            return failures;
        }
    }
    std::set<std::string> folders;
    for (const Pending& file : files) {
        const WriteResult placed = putInPlace(file.temporary, file.target);
        if (placed) {
            folders.insert(folderOf(file.target));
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
