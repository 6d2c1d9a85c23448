#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace glyphmason::imaging {

// How writing one file ended: the system's error number of the step that failed, 0 when written.
class WriteResult {
public:
    // The picture could not be turned into the bytes of its format; no system call failed.
    static constexpr int notEncodable = -1;

    WriteResult() = default;
    explicit WriteResult(int error) : error_(error) {}

    [[nodiscard]] explicit operator bool() const { return error_ == 0; }
    [[nodiscard]] int error() const { return error_; }
    // The system's text for the error ("Permission denied"), empty when written.
    [[nodiscard]] std::string reason() const;

private:
    int error_ = 0;
};

// Replaces the file at `path` with the bytes, so that nothing but the complete new content or the old
// file, byte for byte, is ever found there. A symbolic link is followed and the file it names is
// replaced, where the system would follow it (not another user's link in a sticky folder that anyone
// may write to, unless the folder is that user's: EACCES). The bytes go to a new file beside it,
// unnamed until it is complete where the file system allows (else under a random hidden name, removed
// if SIGINT, SIGTERM or SIGHUP ends the run), which takes the old file's permission bits, and its owner
// and group where the process may set them; it is flushed to disk, renamed over the target, and the
// folder is flushed after the rename. A write that fails for any reason (a full disk, the file-size
// limit, permissions, a folder in the target's place) removes the new file and leaves the old one as
// it was. The first write into a folder removes the temporary files that ended runs left there.
[[nodiscard]] WriteResult replaceFileContent(const std::string& path, const std::uint8_t* data,
                                             std::size_t size);

// Whether replaceFileContent could put a new file in the place of `path` (or at it, when nothing is
// there yet): the new file is made beside the target and removed again. The target is not touched.
[[nodiscard]] WriteResult probeReplacement(const std::string& path);

// Many files replaced at once, with one flush for all: each is written beside its target at once, its
// writeback started, and commit() waits until every file is on disk, renames every file over its
// target, then flushes each folder once. The rules of replaceFileContent hold for each file. Files not
// committed are removed.
class PendingFile;

class FileReplacementBatch {
public:
    struct Outcome {
        std::string path;
        WriteResult result;
    };

    FileReplacementBatch();
    ~FileReplacementBatch();
    FileReplacementBatch(const FileReplacementBatch&) = delete;
    FileReplacementBatch& operator=(const FileReplacementBatch&) = delete;

    // Writes the new content of `path`; a failure here is final for that file.
    [[nodiscard]] WriteResult add(const std::string& path, const std::uint8_t* data, std::size_t size);
    // Puts every file added in place, later additions of one path after earlier ones; gives the
    // files that could not be put in place, in order of addition.
    [[nodiscard]] std::vector<Outcome> commit();

private:
    struct Pending {
        std::string path;
        std::unique_ptr<PendingFile> file;
    };
    std::vector<Pending> pending_;
    std::size_t openFiles_ = 0;
};

} // namespace glyphmason::imaging
