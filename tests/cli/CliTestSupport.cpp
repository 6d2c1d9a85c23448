/*
 * Runs programs in child processes and makes, reads and compares the pictures the tests use.
 * runCli hands the built program to runProgram, which forks, lets execInChild point the standard
 * streams at files and replace the process, then waits and reads the files back. RunningCli starts
 * its child the same way but leaves it running, so its error file can be polled until wait or the
 * destructor reaps it. The picture helpers go through the project's own codecs and throw when one
 * fails, while the expect functions record test failures.
 */
#include "CliTestSupport.h"

#include "exporting/StripComposer.h"
#include "imaging/Codec.h"
#include "model/PictureFormats.h"
#include "support/FakeUserDialogs.h"
#include "support/GifFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <linux/capability.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace glyphmason::cli::testing {

namespace {

// A file that cannot be opened gives an empty string, so a child that ended before creating its
// output files reads as one that printed nothing.
std::string readWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The build names the program it made, so the test binary runs on its own as well as under CTest.
std::string cliBinary() {
    return GLYPHMASON_CLI_PATH;
}

} // namespace

// In the child: standard input, output and error from the files (no input file: /dev/null), the
// working folder, the environment and the capabilities of a user, then the program.
[[noreturn]] void execInChild(const std::string& program, const std::vector<std::string>& arguments,
                              const std::filesystem::path& workingFolder, const std::string& inPath,
                              const std::string& outPath, const std::string& errPath,
                              const std::vector<std::string>& environment) {
    // The list only points into the caller's strings, which stay alive until execvp replaces the
    // process; the casts are there because execvp takes pointers to non-const char.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // The three files are opened before chdir, so their paths are not resolved against the working
    // folder.
    const int in = open(inPath.empty() ? "/dev/null" : inPath.c_str(), O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0 ||
        dup2(err, STDERR_FILENO) < 0 || chdir(workingFolder.c_str()) != 0) {
        // _exit skips the exit handlers and buffered output that the child copied from the test
        // process, which exit would run and flush a second time. 127 is the status shells use for
        // a command that could not be run.
        _exit(127);
    }
    // putenv stores the pointer itself and not a copy, so the strings must last until execvp. Only
    // the child's environment changes.
    for (const std::string& variable : environment) {
        putenv(const_cast<char*>(variable.c_str()));
    }
    // Under root the program obeys file permissions all the same, as it does for every other
    // user: the capabilities that override them are gone from what it may hold.
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        // The bounding set limits what root gains at exec, so the drop takes effect in the program
        // started below. The result is ignored because an ordinary user may not drop capabilities
        // and has none of these to lose.
        static_cast<void>(prctl(PR_CAPBSET_DROP, capability, 0, 0, 0));
    }
    // This comes after chdir, so a name with a slash such as "./from-c" is found in the working
    // folder. execvp returns only when it fails.
    execvp(program.c_str(), argv.data());
    _exit(127);
}

CliResult runCli(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder,
                 const CliInput& input) {
    return runProgram(cliBinary(), arguments, workingFolder, input);
}

CliResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::filesystem::path& workingFolder, const CliInput& input) {
    // What the program prints goes to files of a folder of their own, so the working folder shows only
    // what the program wrote.
    const glyphmason::testing::TempDir capture;
    const auto outPath = capture.file("out");
    const auto errPath = capture.file("err");
    std::string inPath;
    if (!input.standardInput.empty()) {
        inPath = capture.file("in");
        // The temporary stream closes at the end of the statement, so the input is complete on
        // disk before the fork.
        std::ofstream(inPath, std::ios::binary) << input.standardInput;
    }
    const pid_t child = fork();
    if (child == 0) {
        execInChild(program, arguments, workingFolder, inPath, outPath, errPath, input.environment);
    }
    CliResult result;
    int status = 0;
    // The parent can wait without reading, since output into files cannot block the child the way
    // a full pipe would. A failed fork or a death by signal leaves the status at -1; a program
    // that cannot be started gives 127.
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    }
    result.out = readWhole(outPath);
    result.err = readWhole(errPath);
    return result;
}

RunningCli::RunningCli(const std::vector<std::string>& arguments,
                       const std::filesystem::path& workingFolder) {
    const std::string outPath = capture_.file("out");
    const std::string errPath = capture_.file("err");
    child_ = fork();
    if (child_ == 0) {
        execInChild(cliBinary(), arguments, workingFolder, {}, outPath, errPath, {});
    }
}

// wait sets child_ to -1, so this acts only on a child nobody waited for. Reaping it here also
// ensures it has ended before the member capture_ is destroyed, which happens after this body.
RunningCli::~RunningCli() {
    if (child_ > 0) {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
}

std::string RunningCli::err() const {
    return readWhole(capture_.file("err"));
}

// Newlines are counted, so a last line still being written does not count yet. The steady clock
// keeps the limit unaffected by changes of the system time.
bool RunningCli::waitForLines(std::size_t count, std::chrono::milliseconds timeout) const {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        const std::string text = err();
        if (std::size_t(std::count(text.begin(), text.end(), '\n')) >= count) {
            return true;
        }
        usleep(5000);
    }
    return false;
}

void RunningCli::signal(int number) const {
    kill(child_, number);
}

CliResult RunningCli::wait() {
    CliResult result;
    int status = 0;
    if (child_ > 0 && waitpid(child_, &status, 0) == child_ && WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    }
    // Once reaped, the process number may be given to another process; -1 keeps the destructor
    // from signalling it.
    child_ = -1;
    result.out = readWhole(capture_.file("out"));
    result.err = err();
    return result;
}

void expectFailsWritingNothing(const FailureCase& failure, const std::filesystem::path& folder) {
    const auto before = filesIn(folder);
    const auto result = runCli(failure.arguments, folder);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, failure.err);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(filesIn(folder), before);
}

void writePicture(const std::string& path, int width, int height, const PixelColour& colour,
                  const PixelAlpha& alpha) {
    auto picture = imaging::Raster::create(width, height, 24);
    if (alpha) {
        // The alpha plane has to exist before setAlphaAt fills it. An empty function counts as
        // false, and the picture then stays without one.
        picture.createOpaqueAlpha();
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.setPixel(x, y, colour(x, y));
            if (alpha) {
                picture.setAlphaAt(x, y, alpha(x, y));
            }
        }
    }
    if (!imaging::encodeFile(picture, path, model::formatFromPath(path))) {
        throw std::runtime_error("cannot write " + path);
    }
}

void writeGif(const std::string& path, int frames) {
    std::vector<imaging::Rgb> greys;
    for (int frame = 0; frame < frames; ++frame) {
        // Frames 0 to 4 give 51, 102, 153, 204 and 255. Frame 5 wraps from 306 to 50, and as 51 is
        // odd, no grey repeats within 256 frames.
        const auto grey = static_cast<std::uint8_t>(51 * (frame + 1));
        greys.push_back({grey, grey, grey});
    }
    glyphmason::testing::writeGifFrames(path, greys, 8, 8);
}

imaging::Raster decodePicture(const std::string& path) {
    auto picture = imaging::decodeFile(path, model::formatFromPath(path));
    if (!picture) {
        throw std::runtime_error("cannot decode " + path);
    }
    return *picture;
}

void expectSamePixels(const imaging::Raster& actual, const imaging::Raster& expected) {
    // A failed ASSERT leaves this function before the loops, which would otherwise ask the smaller
    // picture for pixels it does not have.
    ASSERT_EQ(actual.width(), expected.width());
    ASSERT_EQ(actual.height(), expected.height());
    // Differences are counted so that a wrong picture gives one failure and not one per pixel.
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y) ||
                actual.alphaAt(x, y) != expected.alphaAt(x, y)) {
                ++differing;
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

// The listing does not descend, but folders appear in it by name. The set makes comparisons
// independent of the order the file system returns.
std::set<std::string> filesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The strip is decoded from the written file, so it has been through the file format just like one
// the program exports.
imaging::Raster composeWithCore(session::WorkingSet& workingSet, session::OptionControls& controls,
                                const std::string& target) {
    glyphmason::testing::FakeUserDialogs dialogs;
    exporting::composeStrip(workingSet, controls, dialogs, target, false);
    return decodePicture(target);
}

} // namespace glyphmason::cli::testing
