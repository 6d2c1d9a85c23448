// Composing a strip of 1,000 items made from 32 x 32 PNG files into 24 x 24 cells of a PNG strip,
// against decoding the same files alone. "per_item" is the time per item of each. The goal: decoding
// and composing together ("decodeAndCompose") stay under 1.5 x "decodeOnly"; the program prints that
// ratio at the end. "composeOnly" composes items decoded beforehand.
//
// "fourSizes" decodes the same files once and writes strips of 16, 24, 32 and 48 pixel cells in one
// export; "singleSize" is one export of one of those sizes, decoding included, as four runs of the
// program would do it. The program prints the four-size run beside the sum of the four single runs: the
// goal is well under that sum.
//
// The other benchmarks take the export apart, one item or one strip at a time: adding a file to the
// list, loading and copying an item, resampling it to its cell, mixing the cell into the strip, and
// encoding and writing the finished strip (transparent, or flattened as --opaque writes it).
#include "effects/Effects.h"
#include "exporting/StripComposer.h"
#include "imaging/Codec.h"
#include "imaging/Compose.h"
#include "imaging/PictureFile.h"
#include "imaging/PngCodec.h"
#include "imaging/Raster.h"
#include "imaging/Transform.h"
#include "model/ImageLoader.h"
#include "model/PictureFormats.h"
#include "session/WorkingSet.h"

// Before Magick++: ImageMagick 6 includes <assert.h> inside its own namespace, which would hide the
// declarations the benchmark header's asserts need.
#include <benchmark/benchmark.h>

#include <Magick++.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace glyphmason;

constexpr int itemCount = 1000;
constexpr int cellSide = 24;

// Answers No to every question and cancels every chooser.
class SilentDialogs : public session::UserDialogs {
public:
    int messageCount = 0;
    session::MessageAnswer showMessage(const std::string&, const std::string&, session::MessageIcon,
                                       session::MessageButtons buttons) override {
        ++messageCount;
        return buttons == session::MessageButtons::Ok ? session::MessageAnswer::Ok
                                                      : session::MessageAnswer::No;
    }
    std::optional<std::string> chooseSaveFile(const session::FileChooser&) override { return std::nullopt; }
    std::vector<std::string> chooseOpenFiles(const session::FileChooser&) override { return {}; }
    std::optional<imaging::Rgb> chooseColour(imaging::Rgb) override { return std::nullopt; }
    void beepAndFocus(int) override { std::abort(); }
    void setWaitCursor(bool) override {}
    void openWithDefaultApplication(const std::string&) override {}
};

// The main window's controls at start: CX, CY and BPP 24, all check boxes on, bicubic; or CX and CY
// set to another side.
class StartOptions : public session::OptionControls {
public:
    explicit StartOptions(unsigned side = cellSide) : side_(side) {}
    int checkState(int) override { return 1; }
    std::optional<unsigned> unsignedNumber(int control) override {
        return control == session::bitsPerPixelBox ? 24u : side_;
    }
    imaging::Rgb backgroundColour() override { return session::defaultBackground; }
    int interpolationIndex() override { return 3; }

private:
    unsigned side_;
};

// A folder of 1,000 different 32 x 32 RGBA pictures, removed at the end of the program. ImageMagick
// writes them, as another program would have made them, so that the cost of decoding them does not
// move with the settings of our own PNG encoder.
class PictureFolder {
public:
    PictureFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "glyphmason-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        folder_ = pattern;
        Magick::InitializeMagick(nullptr);
        std::vector<std::uint8_t> rgba(std::size_t{32} * 32 * 4);
        for (int i = 0; i < itemCount; ++i) {
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 32; ++x) {
                    std::uint8_t* pixel = &rgba[std::size_t(y * 32 + x) * 4];
                    pixel[0] = std::uint8_t(x * 8);
                    pixel[1] = std::uint8_t(y * 8);
                    pixel[2] = std::uint8_t(i);
                    pixel[3] = (x + y + i) % 5 == 0 ? 0 : 255;
                }
            }
            paths_.push_back((folder_ / ("icon" + std::to_string(i) + ".png")).string());
            Magick::Image picture(32, 32, "RGBA", Magick::CharPixel, rgba.data());
            picture.write("PNG32:" + paths_.back());
            flushToDisk(paths_.back());
        }
    }
    ~PictureFolder() { std::filesystem::remove_all(folder_); }

    const std::vector<std::string>& paths() const { return paths_; }
    std::string strip() const { return (folder_ / "strip.png").string(); }

private:
    // Files still waiting to be written back slow down whatever runs next; the first benchmark
    // would pay for them.
    static void flushToDisk(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) {
            std::abort();
        }
        ::close(fd);
    }

    std::filesystem::path folder_;
    std::vector<std::string> paths_;
};

const PictureFolder& pictures() {
    static const PictureFolder folder;
    return folder;
}

imaging::Raster decodedPicture(int i) {
    std::optional<imaging::Raster> picture =
        imaging::decodeFile(pictures().paths()[std::size_t(i)], imaging::ImageFormat::Png);
    if (!picture) {
        std::abort();
    }
    return std::move(*picture);
}

imaging::Raster cellOf(int i) {
    return imaging::resample(decodedPicture(i), cellSide, cellSide, imaging::ResampleMethod::Bicubic);
}

// The strip as the composition leaves it before writing: every item mixed in, then transparency put
// in force on the background colour, or the alpha flattened onto it (--opaque).
imaging::Raster composedStrip(bool transparent) {
    imaging::Raster strip = imaging::Raster::create(cellSide * itemCount, cellSide, 24);
    strip.setTransparentColour(session::defaultBackground);
    imaging::fill(strip, session::defaultBackground);
    strip.createOpaqueAlpha();
    for (int i = 0; i < itemCount; ++i) {
        imaging::mix(cellOf(i), strip, i * cellSide, 0);
    }
    if (transparent) {
        strip.setTransparentIndex(0);
    } else {
        imaging::flattenAlpha(strip, session::defaultBackground);
    }
    return strip;
}

void addEveryPicture(session::WorkingSet& workingSet) {
    for (const std::string& path : pictures().paths()) {
        if (!workingSet.list.addFile(path)) {
            std::abort();
        }
    }
}

void setPerItem(benchmark::State& state, int items) {
    state.counters["per_item"] = benchmark::Counter(
        double(items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Composes and checks that the strip was written: the only message is then the question to open it.
bool composeOnce(session::WorkingSet& workingSet, benchmark::State& state) {
    StartOptions controls;
    SilentDialogs dialogs;
    exporting::composeStrip(workingSet, controls, dialogs, pictures().strip(), false);
    if (dialogs.messageCount != 1 || !std::filesystem::exists(pictures().strip())) {
        state.SkipWithError("the strip was not written");
        return false;
    }
    std::filesystem::remove(pictures().strip());
    return true;
}

void decodeOnly(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        for (const std::string& path : pictures().paths()) {
            auto picture = imaging::decodeFile(path, imaging::ImageFormat::Png);
            benchmark::DoNotOptimize(picture);
        }
    }
    setPerItem(state, itemCount);
}

void composeOnly(benchmark::State& state) {
    session::WorkingSet workingSet;
    addEveryPicture(workingSet);
    for ([[maybe_unused]] auto _ : state) {
        if (!composeOnce(workingSet, state)) {
            break;
        }
    }
    setPerItem(state, itemCount);
}

void decodeAndCompose(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        session::WorkingSet workingSet;
        addEveryPicture(workingSet);
        if (!composeOnce(workingSet, state)) {
            break;
        }
    }
    setPerItem(state, itemCount);
}

constexpr int sizeSides[] = {16, 24, 32, 48};

std::string sizedStrip(int side) {
    const model::PathParts strip = model::splitPath(pictures().strip());
    return strip.drive + strip.directory + strip.title + "-" + std::to_string(side) + strip.extension;
}

void fourSizes(benchmark::State& state) {
    exporting::ToolbarOutputs outputs;
    for (const int side : sizeSides) {
        outputs.sizes.push_back(exporting::CellSize{side, side});
    }
    for ([[maybe_unused]] auto _ : state) {
        session::WorkingSet workingSet;
        addEveryPicture(workingSet);
        StartOptions controls;
        SilentDialogs dialogs;
        exporting::composeStrip(workingSet, controls, dialogs, pictures().strip(), false, outputs);
        bool written = dialogs.messageCount == 1;
        for (const int side : sizeSides) {
            written = std::filesystem::remove(sizedStrip(side)) && written;
        }
        if (!written) {
            state.SkipWithError("the strips were not written");
            break;
        }
    }
    setPerItem(state, itemCount);
}

void singleSize(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        session::WorkingSet workingSet;
        addEveryPicture(workingSet);
        StartOptions controls(unsigned(state.range(0)));
        SilentDialogs dialogs;
        exporting::composeStrip(workingSet, controls, dialogs, pictures().strip(), false);
        if (dialogs.messageCount != 1 || !std::filesystem::remove(pictures().strip())) {
            state.SkipWithError("the strip was not written");
            break;
        }
    }
    setPerItem(state, itemCount);
}

void addFile(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        session::WorkingSet workingSet;
        addEveryPicture(workingSet);
        benchmark::DoNotOptimize(workingSet.list.items().data());
    }
    setPerItem(state, itemCount);
}

void loadImage(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        bool loaded = true;
        for (const std::string& path : pictures().paths()) {
            model::ImageItem item;
            loaded = model::loadImage(item, path, 0) == model::ImageLoadStatus::Loaded && loaded;
            benchmark::DoNotOptimize(item.image);
        }
        if (!loaded) {
            state.SkipWithError("a picture did not load");
            break;
        }
    }
    setPerItem(state, itemCount);
}

void copyItem(benchmark::State& state) {
    model::ImageItem item(true, "CMD_ICON0", pictures().paths().front(),
                          std::make_unique<imaging::Raster>(decodedPicture(0)));
    for ([[maybe_unused]] auto _ : state) {
        model::ImageItem copy = effects::copyItem(item);
        benchmark::DoNotOptimize(copy.image);
    }
}

void resampleItem(benchmark::State& state) {
    const imaging::Raster picture = decodedPicture(0);
    const auto method = static_cast<imaging::ResampleMethod>(state.range(0));
    for ([[maybe_unused]] auto _ : state) {
        imaging::Raster cell = imaging::resample(picture, cellSide, cellSide, method);
        benchmark::DoNotOptimize(cell.pixels().data());
    }
}

void mixCell(benchmark::State& state) {
    const imaging::Raster cell = cellOf(0);
    imaging::Raster strip = imaging::Raster::create(cellSide * itemCount, cellSide, 24);
    strip.createOpaqueAlpha();
    int k = 0;
    for ([[maybe_unused]] auto _ : state) {
        imaging::mix(cell, strip, k * cellSide, 0);
        k = (k + 1) % itemCount;
    }
    benchmark::DoNotOptimize(strip.pixels().data());
}

void encodeStrip(benchmark::State& state) {
    const imaging::Raster strip = composedStrip(state.range(0) != 0);
    std::size_t size = 0;
    for ([[maybe_unused]] auto _ : state) {
        const std::optional<std::vector<std::uint8_t>> bytes = imaging::encodePng(strip);
        if (!bytes) {
            state.SkipWithError("the strip was not encoded");
            break;
        }
        size = bytes->size();
    }
    state.counters["bytes"] = double(size);
}

// The replacement of the target by a temporary file written beside it, flushed to disk and renamed.
void writeStrip(benchmark::State& state) {
    const std::optional<std::vector<std::uint8_t>> bytes = imaging::encodePng(composedStrip(true));
    if (!bytes) {
        state.SkipWithError("the strip was not encoded");
        return;
    }
    for ([[maybe_unused]] auto _ : state) {
        if (!imaging::replaceFileContent(pictures().strip(), bytes->data(), bytes->size())) {
            state.SkipWithError("the strip was not written");
            break;
        }
    }
    std::filesystem::remove(pictures().strip());
    state.counters["bytes"] = double(bytes->size());
}

BENCHMARK(decodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(composeOnly)->Unit(benchmark::kMillisecond);
// The exports run on the thread pool: their time per item is wall time, not the calling thread's.
BENCHMARK(decodeAndCompose)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(fourSizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(singleSize)
    ->ArgName("side")
    ->Arg(16)
    ->Arg(24)
    ->Arg(32)
    ->Arg(48)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(addFile)->Unit(benchmark::kMillisecond);
BENCHMARK(loadImage)->Unit(benchmark::kMillisecond);
BENCHMARK(copyItem)->Unit(benchmark::kMicrosecond);
BENCHMARK(resampleItem)
    ->ArgName("method")
    ->Arg(int(imaging::ResampleMethod::Bicubic))
    ->Arg(int(imaging::ResampleMethod::Lanczos))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(mixCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(encodeStrip)->ArgName("transparent")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(writeStrip)->Unit(benchmark::kMillisecond);

// The console output, followed by the goal's ratio of decodeAndCompose to decodeOnly (of the medians
// when the runs are repeated).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const auto perItem = run.counters.find("per_item");
            if (run.error_occurred || perItem == run.counters.end()) {
                continue;
            }
            const std::string name = run.run_name.function_name + "/" + run.run_name.args;
            if (run.run_type == Run::RT_Iteration) {
                lastRun_[name] = perItem->second.value;
            } else if (run.aggregate_name == "median") {
                median_[name] = perItem->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const double decode = perItem("decodeOnly");
        const double both = perItem("decodeAndCompose");
        if (decode > 0 && both > 0) {
            std::printf("decodeAndCompose / decodeOnly = %.2f (goal: under 1.5)\n", both / decode);
        }
        const double four = perItem("fourSizes");
        const double singles = perItem("singleSize");
        if (four > 0 && singles > 0) {
            std::printf("fourSizes %.1f us per item beside four singleSize runs %.1f us per item: %.2f of "
                        "their sum (goal: well under 1)\n",
                        four * 1e6, singles * 1e6, four / singles);
        }
    }

private:
    // The time per item of the function, added up over its arguments (singleSize over its four sizes),
    // of the medians when the runs are repeated.
    double perItem(const std::string& function) const {
        const auto sum = [&function](const std::map<std::string, double>& runs) {
            double total = 0;
            for (const auto& [name, value] : runs) {
                total += name.substr(0, name.find('/')) == function ? value : 0.0;
            }
            return total;
        };
        const double median = sum(median_);
        return median > 0 ? median : sum(lastRun_);
    }

    std::map<std::string, double> lastRun_;
    std::map<std::string, double> median_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    pictures(); // made before the first measurement
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
