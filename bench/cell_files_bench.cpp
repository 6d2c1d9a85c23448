// Exporting 1,000 items made from 32 x 32 PNG files of noise into a strip of 24 x 24 cells, without
// and with a file per cell ("--cells"), side by side in one run. The cell files are flushed to disk
// together once all are written; "plainThenCellsOneByOne" is the peer that flushes and renames each
// cell file on its own, as a single replacement does: the plain export followed by the same 1,000
// cell files written one at a time. The program prints the ratios to the plain export at the end.
#include "exporting/StripComposer.h"
#include "imaging/Codec.h"
#include "imaging/FileReplacement.h"
#include "imaging/Raster.h"
#include "imaging/Transform.h"
#include "session/WorkingSet.h"

// Before any ImageMagick header: ImageMagick 6 includes <assert.h> inside its own namespace.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace glyphmason;

// The count ties the file together: it sets how many pictures and cell names exist, and setPerItem
// divides by it, so the benchmarks have to work on exactly this many items.
constexpr int itemCount = 1000;
constexpr int pictureSide = 32;
constexpr unsigned cellSide = 24;

// Stands in for the user, so that an export runs without waiting. The two counters are its only
// result, and exportOnce reads them to tell whether the export went through.
class SilentDialogs : public session::UserDialogs {
public:
    int messageCount = 0;
    int unwrittenCount = 0;
    session::MessageAnswer showMessage(const std::string&, const std::string&, session::MessageIcon,
                                       session::MessageButtons buttons) override {
        // A message with just an Ok button gets Ok and every other question gets No, so nothing
        // that needs consent goes ahead.
        ++messageCount;
        return buttons == session::MessageButtons::Ok ? session::MessageAnswer::Ok
                                                      : session::MessageAnswer::No;
    }
    std::optional<std::string> chooseSaveFile(const session::FileChooser&) override { return std::nullopt; }
    std::vector<std::string> chooseOpenFiles(const session::FileChooser&) override { return {}; }
    std::optional<imaging::Rgb> chooseColour(imaging::Rgb) override { return std::nullopt; }
    // A call here ends the program, so a rejected option cannot pass for a fast export.
    void beepAndFocus(int) override { std::abort(); }
    void setWaitCursor(bool) override {}
    void openWithDefaultApplication(const std::string&) override {}
    void fileNotWritten(const std::string&, const std::string&) override { ++unwrittenCount; }
};

class StartOptions : public session::OptionControls {
public:
    int checkState(int) override { return 1; }
    // Every numeric control gets the same answer, bits per pixel included. That works because 24
    // is both the cell side and the colour depth; another cellSide would also ask for another
    // depth.
    std::optional<unsigned> unsignedNumber(int) override { return cellSide; }
    imaging::Rgb backgroundColour() override { return session::defaultBackground; }
    // The index has to select the method plainThenCellsOneByOne resamples with, or the two would
    // write different cells.
    int interpolationIndex() override { return 3; }
};

// The pictures, in a folder of their own, and the folder the strip and its cells go to; both removed
// at the end. Noise, so that encoding costs what real icons cost.
class Folders {
public:
    Folders() {
        // mkdtemp replaces the six X in place, so it needs a writable string, and pattern holds
        // the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "glyphmason-cells-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        root_ = pattern;
        std::filesystem::create_directory(root_ / "pictures");
        std::filesystem::create_directory(root_ / "strip");
        // A fixed seed gives the same pictures on every run. It is carried on from one picture to
        // the next, so they differ from each other.
        std::uint32_t seed = 12345;
        for (int i = 0; i < itemCount; ++i) {
            imaging::Raster picture = imaging::Raster::create(pictureSide, pictureSide, 24);
            for (int y = 0; y < pictureSide; ++y) {
                for (int x = 0; x < pictureSide; ++x) {
                    // Unsigned arithmetic wraps modulo 2^32, which this generator relies on. The
                    // colours come from the upper three bytes, because the lowest bits of such a
                    // generator repeat after a few steps: bit 0 merely alternates.
                    seed = seed * 1664525u + 1013904223u;
                    picture.setPixel(x, y,
                                     imaging::Rgb{std::uint8_t(seed >> 24), std::uint8_t(seed >> 16),
                                                  std::uint8_t(seed >> 8)});
                }
            }
            const std::string path = (root_ / "pictures" / ("icon" + std::to_string(i) + ".png")).string();
            if (!imaging::encodeFile(picture, path, imaging::ImageFormat::Png)) {
                std::abort();
            }
            paths_.push_back(path);
        }
    }
    ~Folders() { std::filesystem::remove_all(root_); }
    // A copy would remove the folder in its destructor while the original still uses it.
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;

    [[nodiscard]] const std::vector<std::string>& paths() const { return paths_; }
    [[nodiscard]] std::string strip() const { return (root_ / "strip" / "strip.png").string(); }
    [[nodiscard]] std::string cell(int i) const {
        return (root_ / "strip" / ("CMD_ICON" + std::to_string(i) + ".png")).string();
    }

private:
    std::filesystem::path root_;
    std::vector<std::string> paths_;
};

// The folder is made on the first call and removed when the static object is destroyed at normal
// exit, after the benchmarks are done.
const Folders& folders() {
    static const Folders made;
    return made;
}

void addEveryPicture(session::WorkingSet& workingSet) {
    for (const std::string& path : folders().paths()) {
        if (!workingSet.list.addFile(path)) {
            std::abort();
        }
    }
}

// The counter is time / (1,000 x iterations), in seconds: one iteration of 2 s gives 500 items a
// second, inverted to 0.002. The printed ratios do not use it; RatioReporter takes the whole run's
// time.
void setPerItem(benchmark::State& state) {
    state.counters["per_item"] = benchmark::Counter(
        double(itemCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One timed export. The dialogs are new each time, so their counts cover this export alone:
// exactly one message and no unwritten file is success, and anything else marks the benchmark as
// failed.
void exportOnce(session::WorkingSet& workingSet, bool cells, benchmark::State& state) {
    StartOptions controls;
    SilentDialogs dialogs;
    exporting::composeStrip(workingSet, controls, dialogs, folders().strip(), cells);
    if (dialogs.messageCount != 1 || dialogs.unwrittenCount != 0) {
        state.SkipWithError("the export did not write everything");
    }
}

// The working set is filled before the loop, so adding the files is not timed, and every iteration
// exports the same list again.
void plainExport(benchmark::State& state) {
    session::WorkingSet workingSet;
    addEveryPicture(workingSet);
    for ([[maybe_unused]] auto _ : state) {
        exportOnce(workingSet, false, state);
    }
    setPerItem(state);
}

void exportWithCells(benchmark::State& state) {
    session::WorkingSet workingSet;
    addEveryPicture(workingSet);
    for ([[maybe_unused]] auto _ : state) {
        exportOnce(workingSet, true, state);
    }
    setPerItem(state);
}

void plainThenCellsOneByOne(benchmark::State& state) {
    session::WorkingSet workingSet;
    addEveryPicture(workingSet);
    // The cells are resampled and encoded before timing starts. The loop then adds only the file
    // writes to a plain export, so its extra time is the cost of replacing the files one by one.
    std::vector<std::vector<std::uint8_t>> cells;
    for (const auto& item : workingSet.list.items()) {
        const imaging::Raster cell =
            imaging::resample(*item.image, int(cellSide), int(cellSide), imaging::ResampleMethod::Bicubic);
        cells.push_back(imaging::encodePicture(cell, imaging::ImageFormat::Png).value());
    }
    for ([[maybe_unused]] auto _ : state) {
        exportOnce(workingSet, false, state);
        for (int i = 0; i < itemCount; ++i) {
            const auto& bytes = cells[std::size_t(i)];
            // From the second iteration on these files already exist, so each call replaces one.
            if (!imaging::replaceFileContent(folders().cell(i), bytes.data(), bytes.size())) {
                state.SkipWithError("a cell file was not written");
            }
        }
    }
    setPerItem(state);
}

BENCHMARK(plainExport)->Unit(benchmark::kMillisecond);
BENCHMARK(exportWithCells)->Unit(benchmark::kMillisecond);
BENCHMARK(plainThenCellsOneByOne)->Unit(benchmark::kMillisecond);

// The console output, then each export's time against the plain export's (medians when repeated).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colour codes are used only on a terminal, so redirected output stays plain text.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_Color : OO_None) {}

    // Collects the times while the runs are reported, then leaves the printing to the base class.
    // Failed runs are left out, so they cannot enter a ratio.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            if (run.run_type == Run::RT_Iteration) {
                // Wall time, which includes waiting for the disk; processor time would miss it.
                // Repetitions share the function name, so a later one overwrites an earlier one.
                lastRun_[run.run_name.function_name] = run.GetAdjustedRealTime();
            } else if (run.aggregate_name == "median") {
                median_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The ratios wait until here because they need the results of several benchmarks. The time
    // unit cancels out, as all three are registered in milliseconds.
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double plain = time("plainExport");
        // Without a plain export, for example when a filter left it out or it failed, there is
        // nothing to divide by and no ratio is printed.
        if (plain <= 0) {
            return;
        }
        std::printf("exportWithCells / plainExport = %.2f\n", time("exportWithCells") / plain);
        std::printf("plainThenCellsOneByOne / plainExport = %.2f\n", time("plainThenCellsOneByOne") / plain);
    }

private:
    // Prefers the median, which exists only when runs are repeated, then the last single run. A
    // name with no result gives 0.
    [[nodiscard]] double time(const std::string& name) const {
        const auto median = median_.find(name);
        if (median != median_.end()) {
            return median->second;
        }
        const auto last = lastRun_.find(name);
        return last == lastRun_.end() ? 0.0 : last->second;
    }

    std::map<std::string, double> lastRun_;
    std::map<std::string, double> median_;
};

} // namespace

int main(int argc, char** argv) {
    // Initialize takes the library's own options out of argv; whatever is left counts as
    // unrecognized and stops the program before any folder is made.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    folders(); // made before the first measurement
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
