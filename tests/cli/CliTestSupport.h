#pragma once

#include "imaging/Raster.h"
#include "session/OptionControls.h"
#include "session/WorkingSet.h"
#include "support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <sys/types.h>

namespace glyphmason::cli::testing {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// What a run is given beside its arguments: the text of its standard input (empty: none) and
// variables NAME=VALUE added to its environment.
struct CliInput {
    std::string standardInput;
    std::vector<std::string> environment;
};

// Runs the built glyphmason-cli in `workingFolder` and collects what it printed. It obeys file
// permissions even when the tests run as root.
CliResult runCli(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder,
                 const CliInput& input = {});

// glyphmason-cli started in the folder and left running, its output going to files that can be read
// while it runs; ended with SIGKILL if the test has not waited for it.
class RunningCli {
public:
    RunningCli(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder);
    ~RunningCli();
    RunningCli(const RunningCli&) = delete;
    RunningCli& operator=(const RunningCli&) = delete;

    // Standard error so far.
    [[nodiscard]] std::string err() const;
    // Waits up to `timeout` until standard error holds `count` lines; true when it does.
    [[nodiscard]] bool waitForLines(std::size_t count, std::chrono::milliseconds timeout) const;
    void signal(int number) const;
    // Waits for the end; status -1 when it did not exit by itself.
    CliResult wait();

private:
    glyphmason::testing::TempDir capture_;
    pid_t child_ = -1;
};
// The same for another program, found on the PATH unless the name holds a "/".
CliResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::filesystem::path& workingFolder, const CliInput& input = {});

// A run that must fail: its arguments and all it prints on standard error.
struct FailureCase {
    std::string name;
    std::vector<std::string> arguments;
    std::string err;

    friend void PrintTo(const FailureCase& failure, std::ostream* os) { *os << failure.name; }
};

// Runs the case in the folder: status 1, its message, nothing on standard output and no file added or
// removed.
void expectFailsWritingNothing(const FailureCase& failure, const std::filesystem::path& folder);

// Writes a true-colour picture in the format of the path's extension; `alpha` gives an alpha plane.
using PixelColour = std::function<imaging::Rgb(int x, int y)>;
using PixelAlpha = std::function<std::uint8_t(int x, int y)>;
void writePicture(const std::string& path, int width, int height, const PixelColour& colour,
                  const PixelAlpha& alpha = nullptr);
// A GIF of `frames` frames of 8 x 8, frame i a different grey.
void writeGif(const std::string& path, int frames);

imaging::Raster decodePicture(const std::string& path);

// Size, colour and alpha of every pixel are equal.
void expectSamePixels(const imaging::Raster& actual, const imaging::Raster& expected);

// The names of the files in a folder.
std::set<std::string> filesIn(const std::filesystem::path& folder);

// The main window's option controls as they stand at start, the interpolation entry settable.
class WindowStartControls : public session::OptionControls {
public:
    int interpolation = 3;

    int checkState(int) override { return 1; }
    std::optional<unsigned> unsignedNumber(int) override { return 24; }
    imaging::Rgb backgroundColour() override { return session::defaultBackground; }
    int interpolationIndex() override { return interpolation; }
};

// The strip the core composes from the working set with the controls, written to `target`.
imaging::Raster composeWithCore(session::WorkingSet& workingSet, session::OptionControls& controls,
                                const std::string& target);

} // namespace glyphmason::cli::testing
