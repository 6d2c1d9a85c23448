/*
 * Checks that replacing a file either succeeds completely or leaves the folder as it was, for
 * single writes, for batches and for the probe that only asks. The tests work in temporary folders
 * on real files and compare the content, the mode bits and the list of names before and after, so
 * a leftover temporary file shows up as an extra name. Failures are told apart by the errno value
 * the result carries. Some tests change state of the whole process (umask, file-size limit, signal
 * handling) and put it back straight after the call.
 */
#include "imaging/FileReplacement.h"

#include "support/FilePermissions.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyphmason::imaging {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;
using glyphmason::testing::namesIn;

void writeBytes(const std::string& path, const Bytes& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when the function returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened gives an empty vector, which differs from both contents used
    // here, so a missing target fails the comparisons.
    return {std::istreambuf_iterator<char>(in), {}};
}

WriteResult replace(const std::string& path, const Bytes& bytes) {
    return replaceFileContent(path, bytes.data(), bytes.size());
}

const Bytes oldContent{'o', 'l', 'd'};
// At 64 bytes this is well over the 16-byte limit used below, and its length differs from that of
// the old content.
const Bytes newContent(64, 0x5a);

// Runs the write with the file-size limit at `limit` bytes and SIGXFSZ ignored, as the programs run.
WriteResult underFileSizeLimit(rlim_t limit, const std::function<WriteResult()>& write) {
    rlimit saved{};
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process; once ignored, a write past the limit fails with EFBIG
    // instead, which the code under test can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, because an unprivileged process could
    // not raise it again afterwards.
    small.rlim_cur = limit;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const WriteResult result = write();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    return result;
}

TEST(FileReplacement, AFailedWriteLeavesTheOldFileByteForByteAndNoTemporaryFile) {
    struct Case {
        const char* name;
        int error;
        // Each case makes its own failure and returns the result; `target` is the file that must
        // survive, even where the write is aimed at another path.
        std::function<WriteResult(testing::TempDir&, const std::string& target)> write;
    };
    const std::vector<Case> cases{
        {"read-only folder", EACCES,
         [](testing::TempDir& dir, const std::string& target) {
             fs::permissions(dir.path(), fs::perms(0555));
             const testing::ObeyFilePermissions obey;
             const WriteResult result = replace(target, newContent);
             // The write bit has to come back before the TempDir goes, since entries can't be
             // deleted from a folder without it.
             fs::permissions(dir.path(), fs::perms(0755));
             return result;
         }},
        {"file-size limit", EFBIG,
         [](testing::TempDir&, const std::string& target) {
             // 64 bytes against a limit of 16: the failure comes in the middle of writing, when
             // some content may already be on disk.
             return underFileSizeLimit(16, [&] { return replace(target, newContent); });
         }},
        {"folder in the target's place", EISDIR,
         [](testing::TempDir& dir, const std::string&) { return replace(dir.file("sub"), newContent); }},
        {"missing folder", ENOENT,
         [](testing::TempDir& dir, const std::string&) {
             return replace(dir.file("none/x.png"), newContent);
         }},
    };
    for (const auto& c : cases) {
        testing::TempDir dir;
        const std::string target = dir.file("kept.png");
        writeBytes(target, oldContent);
        // Made for all cases and before the names are taken, so that it belongs to the expected
        // listing and not to the differences.
        fs::create_directory(dir.file("sub"));
        const auto before = namesIn(dir.path());

        const WriteResult result = c.write(dir, target);
        EXPECT_FALSE(result) << c.name;
        EXPECT_EQ(result.error(), c.error) << c.name;
        EXPECT_FALSE(result.reason().empty()) << c.name;
        // Compares the content and not just the existence: a target truncated before the failure
        // would be found here.
        EXPECT_EQ(readBytes(target), oldContent) << c.name;
        EXPECT_EQ(namesIn(dir.path()), before) << c.name;
    }
}

TEST(FileReplacement, KeepsThePermissionBitsOfTheFileItReplaces) {
    // 0600 and 0640 differ from the 0644 a new file gets under a umask of 022, and 0444 lacks the
    // owner's write bit, so a replacement that opened the target for writing would be refused for
    // an ordinary user. All four let the owner read, which the check of the content needs.
    for (const unsigned mode : {0600u, 0640u, 0755u, 0444u}) {
        testing::TempDir dir;
        const std::string target = dir.file("priv.png");
        writeBytes(target, oldContent);
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);

        ASSERT_TRUE(replace(target, newContent)) << std::oct << mode;
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        // The mask drops the file type that st_mode also holds and keeps the permission, set-id
        // and sticky bits.
        EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(readBytes(target), newContent);
    }
}

TEST(FileReplacement, ANewFileTakesTheUsualModeOfNewFiles) {
    testing::TempDir dir;
    const std::string target = dir.file("new.png");
    // The umask belongs to the process, so it is fixed for this one call: 0666 without 022 gives
    // 0644. It is restored before the first ASSERT, which could leave the test early.
    const mode_t mask = ::umask(022);
    const WriteResult result = replace(target, newContent);
    ::umask(mask);
    ASSERT_TRUE(result);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST(FileReplacement, KeepsTheOwnerAndGroupWhereTheProcessMaySetThem) {
    if (!testing::runsAsRoot()) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    testing::TempDir dir;
    const std::string target = dir.file("theirs.png");
    writeBytes(target, oldContent);
    // The ids are numbers only and need no accounts. They differ from each other, so an exchange
    // of owner and group would be noticed.
    ASSERT_EQ(::chown(target.c_str(), 12345, 23456), 0);

    ASSERT_TRUE(replace(target, newContent));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 12345u);
    EXPECT_EQ(info.st_gid, 23456u);
}

TEST(FileReplacement, ASymbolicLinkIsFollowedAndTheFileItNamesReplaced) {
    struct Case {
        const char* name;
        std::string linkText; // relative to the folder, or absolute
        bool targetExists;
    };
    testing::TempDir dir;
    fs::create_directory(dir.file("real"));
    // The cases share one folder; the case name in each link and a different file name in each
    // text keep them apart.
    for (const auto& c :
         {Case{"relative", "real/a.png", true}, Case{"absolute", dir.file("real/b.png"), true},
          Case{"dangling", "real/c.png", false}}) {
        // Only the last part of the link text counts here, so "real/a.png" and an absolute path
        // both lead to a file in the folder "real".
        const std::string real = dir.file("real/" + fs::path(c.linkText).filename().string());
        if (c.targetExists) {
            writeBytes(real, oldContent);
        }
        const std::string link = dir.file(std::string("link-") + c.name + ".png");
        fs::create_symlink(c.linkText, link);
        // A link to the link: every link on the way is followed.
        const std::string second = dir.file(std::string("second-") + c.name + ".png");
        // The text is a bare file name, which is resolved against the folder holding the link:
        // second-relative.png leads to link-relative.png and from there to real/a.png.
        fs::create_symlink(fs::path(link).filename(), second);

        ASSERT_TRUE(replace(second, newContent)) << c.name;
        // is_symlink looks at the entry itself. Had the new file been renamed over a link, the
        // entry would now be a regular file.
        EXPECT_TRUE(fs::is_symlink(link)) << c.name;
        EXPECT_TRUE(fs::is_symlink(second)) << c.name;
        EXPECT_EQ(readBytes(real), newContent) << c.name;
    }
}

TEST(FileReplacement, ALoopOfLinksIsRefused) {
    testing::TempDir dir;
    fs::create_symlink("b.png", dir.file("a.png"));
    fs::create_symlink("a.png", dir.file("b.png"));
    const WriteResult result = replace(dir.file("a.png"), newContent);
    EXPECT_EQ(result.error(), ELOOP);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"a.png", "b.png"}));
}

TEST(FileReplacement, ABatchPutsEveryFileInPlaceOnlyAtCommit) {
    testing::TempDir dir;
    writeBytes(dir.file("one.png"), oldContent);
    ASSERT_EQ(::chmod(dir.file("one.png").c_str(), 0600), 0);
    {
        FileReplacementBatch batch;
        ASSERT_TRUE(batch.add(dir.file("one.png"), newContent.data(), newContent.size()));
        // The two files get different contents, so a commit that mixed them up would fail the
        // comparisons below.
        ASSERT_TRUE(batch.add(dir.file("two.png"), oldContent.data(), oldContent.size()));
        // Until the commit the targets are as they were.
        EXPECT_EQ(readBytes(dir.file("one.png")), oldContent);
        EXPECT_FALSE(fs::exists(dir.file("two.png")));
        EXPECT_TRUE(batch.commit().empty());
    }
    EXPECT_EQ(readBytes(dir.file("one.png")), newContent);
    EXPECT_EQ(readBytes(dir.file("two.png")), oldContent);
    struct stat info {};
    ASSERT_EQ(::stat(dir.file("one.png").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"one.png", "two.png"}));
}

TEST(FileReplacement, ABatchReportsWhatItCouldNotWriteAndLeavesNothingBehind) {
    testing::TempDir dir;
    writeBytes(dir.file("one.png"), oldContent);
    {
        FileReplacementBatch batch;
        // A failed add is reported by its own return value and leaves the batch usable for the
        // files after it.
        EXPECT_EQ(batch.add(dir.file("none/x.png"), newContent.data(), newContent.size()).error(), ENOENT);
        const WriteResult tooLarge = underFileSizeLimit(
            16, [&] { return batch.add(dir.file("large.png"), newContent.data(), newContent.size()); });
        EXPECT_EQ(tooLarge.error(), EFBIG);
        ASSERT_TRUE(batch.add(dir.file("late.png"), newContent.data(), newContent.size()));
        ASSERT_TRUE(batch.add(dir.file("one.png"), newContent.data(), newContent.size()));
        // A folder put in a target's place after its content was written fails that one file only.
        fs::create_directory(dir.file("late.png"));
        const auto failures = batch.commit();
        // Exactly one failure: the two files refused by add are not reported a second time by
        // commit.
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].path, dir.file("late.png"));
        EXPECT_FALSE(failures[0].result);
    }
    EXPECT_EQ(readBytes(dir.file("one.png")), newContent);
    // late.png is the folder made above; there is no large.png and no temporary file from any of
    // the failed writes.
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"late.png", "one.png"}));

    {
        FileReplacementBatch uncommitted;
        // Its content was accepted but never committed, so the end of the scope has to remove what
        // add wrote.
        ASSERT_TRUE(uncommitted.add(dir.file("dropped.png"), newContent.data(), newContent.size()));
    }
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"late.png", "one.png"}));
}

TEST(FileReplacement, AProbeTellsWhetherAFileCouldBePutThereAndTouchesNothing) {
    testing::TempDir dir;
    writeBytes(dir.file("set.jex"), oldContent);
    EXPECT_TRUE(probeReplacement(dir.file("set.jex")));
    // The target need not exist: what counts is whether its folder would take a new file.
    EXPECT_TRUE(probeReplacement(dir.file("new.jex")));
    EXPECT_EQ(probeReplacement(dir.file("none/set.jex")).error(), ENOENT);
    fs::permissions(dir.path(), fs::perms(0555));
    // Declared outside the block so that it can be checked after the folder is writable again.
    WriteResult readOnly;
    {
        const testing::ObeyFilePermissions obey;
        readOnly = probeReplacement(dir.file("set.jex"));
    }
    fs::permissions(dir.path(), fs::perms(0755));
    EXPECT_EQ(readOnly.error(), EACCES);
    EXPECT_EQ(readBytes(dir.file("set.jex")), oldContent);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"set.jex"});
}

} // namespace
} // namespace glyphmason::imaging
