/*
 * Writes files through the replacement functions in fresh temporary folders and checks what is
 * visible there before, during and after. Together the tests follow a temporary file's life:
 * staged without a name, named with the process id, removed when a signal ends the run, or cleared
 * away by a later run's write. Forked children provide a process id that has ended and a run that
 * dies by a signal. The last suite checks when a symbolic link in a shared folder is followed, and
 * is skipped without root rights.
 */
#include "imaging/FileReplacement.h"
#include "imaging/TemporaryCleanup.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace glyphmason::imaging {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;
using glyphmason::testing::namesIn;
using glyphmason::testing::TempDir;

// The stream is a temporary object, so the file is flushed and closed at the end of the statement
// and the next call sees the full text.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so comparisons with non-empty text also
// prove that the file exists.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The byte 0x41 is the letter A, which is why the tests compare a written file with
// std::string(32, 'A').
const Bytes content(32, 0x41);

bool hasUnnamedFiles(const fs::path& folder) {
    // O_TMPFILE creates a file without a directory entry, so closing it leaves nothing behind. Any
    // failure to open counts as no support, and the batch test is then skipped.
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

// The id of a process that has just ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    // Until it is waited for, an ended child remains as a zombie and its id still counts as in
    // use. Reaping it here is what makes the id that of a process that is gone.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(TemporaryFiles, ABatchShowsNoFileInTheFolderUntilItCommits) {
    const TempDir dir;
    if (!hasUnnamedFiles(dir.path())) {
        GTEST_SKIP() << "the file system of " << dir.path() << " has no unnamed files";
    }
    writeText(dir.file("old.png"), "old");
    FileReplacementBatch batch;
    // Covers both kinds of target: a.png and b.png do not exist yet, old.png does.
    for (const char* name : {"a.png", "b.png", "old.png"}) {
        ASSERT_TRUE(batch.add(dir.file(name), content.data(), content.size()));
    }

    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"old.png"})
        << "an interrupted run leaves nothing";
    EXPECT_TRUE(batch.commit().empty());
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"a.png", "b.png", "old.png"}));
    EXPECT_EQ(readText(dir.file("old.png")), std::string(32, 'A'));
}

TEST(TemporaryFiles, NamesCannotBeGuessedSoPlantedOnesDoNotStopAWrite) {
    const TempDir dir;
    const std::string target = dir.file("t3.png");
    // The names an earlier version would have taken next.
    for (int n = 0; n < 16; ++n) {
        writeText(dir.file(".t3.png." + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp"),
                  "planted");
    }
    const std::string first = temporaryNameFor(target);
    const std::string second = temporaryNameFor(target);
    // The same target gives two different names, so the part after the process id must vary
    // between calls. The prefix stays readable because cleanup needs the process id to tell
    // whether the writer has ended.
    EXPECT_NE(first, second);
    EXPECT_TRUE(
        fs::path(first).filename().string().starts_with(".t3.png." + std::to_string(::getpid()) + "-"));

    EXPECT_TRUE(replaceFileContent(target, content.data(), content.size()));
    EXPECT_EQ(readText(target), std::string(32, 'A'));
    // A name as long as a folder takes still leaves room for the temporary name's own part.
    const std::string longest = dir.file(std::string(251, 'n') + ".png");
    // The target's name has 251 + 4 = 255 characters, the limit on Linux, so the temporary name
    // has to shorten it to make room for the dot, the process id and the ending.
    EXPECT_LE(fs::path(temporaryNameFor(longest)).filename().string().size(), std::size_t(NAME_MAX));
    EXPECT_TRUE(replaceFileContent(longest, content.data(), content.size()));
}

TEST(TemporaryFiles, TheFirstWriteInAFolderRemovesWhatEndedRunsLeftThere) {
    const TempDir dir;
    const std::string dead = std::to_string(endedProcess());
    // The parent of the test process serves as an id that is still running.
    const std::string alive = std::to_string(::getppid());
    const std::vector<std::string> stale = {".C0000.png." + dead + "-0.tmp",
                                            ".C0001.png." + dead + "-3f09a1c2b7e4d655.tmp"};
    // Each entry misses one condition for removal: its process is alive, it has no process id, it
    // lacks the leading dot, or the part after the dash contains characters that do not belong
    // there.
    const std::vector<std::string> kept = {".C0002.png." + alive + "-0.tmp", ".notes.tmp",
                                           "C0000.png." + dead + "-0.tmp", ".C0003.png." + dead + "-x y.tmp"};
    for (const std::string& name : stale) {
        writeText(dir.file(name), "stale");
    }
    for (const std::string& name : kept) {
        writeText(dir.file(name), "kept");
    }
    // Matches the pattern and carries the ended id, but is a folder, so cleanup must leave it
    // alone.
    fs::create_directory(dir.file(".folder.png." + dead + "-1.tmp"));

    ASSERT_TRUE(replaceFileContent(dir.file("strip.png"), content.data(), content.size()));

    std::vector<std::string> expected = kept;
    expected.push_back(".folder.png." + dead + "-1.tmp");
    expected.push_back("strip.png");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(dir.path()), expected);
}

TEST(TemporaryFiles, ASignalThatEndsTheRunRemovesItsNamedTemporaries) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const TempDir dir;
        // Both names are made before the fork, so parent and child know the same paths.
        const std::string armed = temporaryNameFor(dir.file("cell.png"));
        const std::string disarmed = temporaryNameFor(dir.file("other.png"));
        const pid_t child = ::fork();
        if (child == 0) {
            writeText(armed, "half");
            writeText(disarmed, "placed");
            // The signal ends the child before any destructor runs, so the removal must happen
            // while the signal is handled. A disarmed file counts as placed and must stay.
            const ArmedTemporary file(armed);
            ArmedTemporary placed(disarmed);
            placed.disarm();
            ::raise(signal);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Removing the files must not swallow the signal. If the child survived it, _exit(0) would
        // give a normal exit and this check would fail.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "the run ends by the signal";
        EXPECT_FALSE(fs::exists(armed));
        EXPECT_TRUE(fs::exists(disarmed));
    }
}

// Says who owns the link and the folder, root or nobody, and whether a write through the link
// should reach its target.
struct LinkCase {
    const char* name;
    bool linkOfNobody;
    bool folderOfNobody;
    bool followed;
};

// A link in a sticky folder anyone may write to is followed when it is ours or the folder owner's.
const LinkCase linkCases[] = {
    {"AnotherUsersLinkIsRefused", true, false, false},
    {"OurOwnLinkIsFollowed", false, false, true},
    {"TheFolderOwnersLinkIsFollowed", true, true, true},
};

class StickyFolderLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(StickyFolderLink, IsFollowedOnlyWhereTheSystemWouldFollowIt) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || nobody == nullptr) {
        GTEST_SKIP() << "links of another user need root and the user nobody";
    }
    const TempDir dir;
    const std::string target = dir.file("root-owned.png");
    writeText(target, "old");
    const std::string shared = dir.file("shared");
    fs::create_directory(shared);
    // Set with chmod because the mode from create_directory is cut down by the umask. 01777 is the
    // sticky, world-writable mode usual for /tmp.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    if (GetParam().folderOfNobody) {
        ASSERT_EQ(::chown(shared.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    const std::string link = shared + "/planted.png";
    fs::create_symlink(target, link);
    if (GetParam().linkOfNobody) {
        // lchown changes the link's own owner; chown would follow it and change the target
        // instead.
        ASSERT_EQ(::lchown(link.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }

    const WriteResult result = replaceFileContent(link, content.data(), content.size());

    if (GetParam().followed) {
        EXPECT_TRUE(result);
        EXPECT_EQ(readText(target), std::string(32, 'A'));
        // The new content must go to the file the link points to; renaming over the link itself
        // would leave a regular file here.
        EXPECT_TRUE(fs::is_symlink(link));
    } else {
        EXPECT_EQ(result.error(), EACCES);
        EXPECT_EQ(readText(target), "old");
        EXPECT_TRUE(fs::is_symlink(link)) << "the link stays as it was";
        // The probe must give the same refusal as the write, so a caller can learn of it
        // beforehand.
        EXPECT_EQ(probeReplacement(link).error(), EACCES);
    }
}

INSTANTIATE_TEST_SUITE_P(Owners, StickyFolderLink, ::testing::ValuesIn(linkCases),
                         [](const ::testing::TestParamInfo<LinkCase>& c) {
                             return std::string(c.param.name);
                         });

} // namespace
} // namespace glyphmason::imaging
