// Composing a strip of items made from 32 x 32 PNG files into 24 x 24 cells of a PNG strip, against
// decoding the same files alone. The argument is the number of items: 1,000 is the goal's case; 500
// keeps the strip narrower than 16,384 pixels, the widest the encoder writes at present. "per_item" is
// the time per item of each. The goal: decoding and composing together ("decodeAndCompose") stay under
// 1.5 x "decodeOnly"; "composeOnly" composes items decoded beforehand.
#include "export/StripComposer.h"
#include "imaging/Codec.h"
#include "imaging/Raster.h"
#include "session/WorkingSet.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace glyphmason;

constexpr int mostItems = 1000;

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

// The main window's controls at start: CX, CY and BPP 24, all check boxes on, bicubic.
class StartOptions : public session::OptionControls {
public:
    int checkState(int) override { return 1; }
    std::optional<unsigned> unsignedNumber(int) override { return 24u; }
    imaging::Rgb backgroundColour() override { return session::defaultBackground; }
    int interpolationIndex() override { return 3; }
};

// A folder of 1,000 different 32 x 32 pictures with alpha, removed at the end of the program.
class PictureFolder {
public:
    PictureFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "glyphmason-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        folder_ = pattern;
        for (int i = 0; i < mostItems; ++i) {
            imaging::Raster picture = imaging::Raster::create(32, 32, 24);
            picture.createOpaqueAlpha();
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 32; ++x) {
                    picture.setPixel(x, y,
                                     imaging::Rgb{std::uint8_t(x * 8), std::uint8_t(y * 8), std::uint8_t(i)});
                    picture.setAlphaAt(x, y, (x + y + i) % 5 == 0 ? 0 : 255);
                }
            }
            paths_.push_back((folder_ / ("icon" + std::to_string(i) + ".png")).string());
            if (!imaging::encodeFile(picture, paths_.back(), imaging::ImageFormat::Png)) {
                std::abort();
            }
        }
    }
    ~PictureFolder() { std::filesystem::remove_all(folder_); }

    std::vector<std::string> paths(std::int64_t count) const {
        return {paths_.begin(), paths_.begin() + count};
    }
    std::string strip() const { return (folder_ / "strip.png").string(); }

private:
    std::filesystem::path folder_;
    std::vector<std::string> paths_;
};

const PictureFolder& pictures() {
    static const PictureFolder folder;
    return folder;
}

void setPerItem(benchmark::State& state) {
    state.counters["per_item"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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
    const auto paths = pictures().paths(state.range(0));
    for (auto _ : state) {
        for (const std::string& path : paths) {
            auto picture = imaging::decodeFile(path, imaging::ImageFormat::Png);
            benchmark::DoNotOptimize(picture);
        }
    }
    setPerItem(state);
}

void composeOnly(benchmark::State& state) {
    session::WorkingSet workingSet;
    for (const std::string& path : pictures().paths(state.range(0))) {
        workingSet.list.addFile(path);
    }
    for (auto _ : state) {
        if (!composeOnce(workingSet, state)) {
            break;
        }
    }
    setPerItem(state);
}

void decodeAndCompose(benchmark::State& state) {
    const auto paths = pictures().paths(state.range(0));
    for (auto _ : state) {
        session::WorkingSet workingSet;
        for (const std::string& path : paths) {
            workingSet.list.addFile(path);
        }
        if (!composeOnce(workingSet, state)) {
            break;
        }
    }
    setPerItem(state);
}

BENCHMARK(decodeOnly)->Arg(500)->Arg(mostItems)->Unit(benchmark::kMillisecond);
BENCHMARK(composeOnly)->Arg(500)->Arg(mostItems)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeAndCompose)->Arg(500)->Arg(mostItems)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
