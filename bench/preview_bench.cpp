// The time from a change the user makes (an option, a check mark, an effect) to the strip preview
// redrawn with it, at 10, 100 and 1,000 items made from 32 x 32 PNG files in 24 x 24 cells. Beside it,
// measured in the same run, the floor: composing and finishing the same strip alone, on this thread,
// without the window. The goal: every change on screen within 100 ms.
//
// Runs the preview off screen unless QT_QPA_PLATFORM says otherwise.
#include "effects/Effects.h"
#include "exporting/StripPreview.h"
#include "imaging/Codec.h"
#include "imaging/Compose.h"
#include "imaging/Raster.h"
#include "preview/PreviewCanvas.h"
#include "preview/StripPreviewWindow.h"
#include "session/OptionControls.h"
#include "session/WorkingSet.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace glyphmason;

constexpr int sampleCount = 15;
constexpr int pictureSide = 32;

// The option controls the preview reads, as the main window shows them at start.
class BenchOptionControls : public session::OptionControls {
public:
    unsigned cellWidth = 24;

    int checkState(int /*controlId*/) override { return 1; }
    std::optional<unsigned> unsignedNumber(int controlId) override {
        return controlId == session::cellWidthBox ? cellWidth : 24u;
    }
    imaging::Rgb backgroundColour() override { return session::defaultBackground; }
    int interpolationIndex() override { return 3; }
};

// A folder of its own for the pictures, removed at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "preview_bench.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

void addItems(session::WorkingSet& workingSet, const ScratchFolder& folder, int count) {
    for (int i = 0; i < count; ++i) {
        imaging::Raster picture = imaging::Raster::create(pictureSide, pictureSide, 24);
        imaging::fill(picture, imaging::Rgb{std::uint8_t(i * 7), std::uint8_t(255 - i % 256), 90});
        const std::string path = folder.file("item" + std::to_string(i) + ".png");
        if (!imaging::encodeFile(picture, path, imaging::ImageFormat::Png) ||
            !workingSet.list.addFile(path)) {
            std::fprintf(stderr, "cannot make %s\n", path.c_str());
            std::exit(1);
        }
    }
}

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Milliseconds from the change to the canvas painted with the strip composed after it. Without
// `refreshAtOnce` the window finds the change itself, as it does in the program.
double timeToRedraw(preview::StripPreviewWindow& window, const std::function<void()>& change,
                    bool refreshAtOnce) {
    bool painted = false;
    bool redrawn = false;
    const auto redrawConnection =
        QObject::connect(&window, &preview::StripPreviewWindow::redrawn, [&] { redrawn = !window.busy(); });
    const auto paintConnection = QObject::connect(window.canvas(), &preview::PreviewCanvas::painted, [&] {
        if (redrawn) {
            painted = true;
        }
    });
    QElapsedTimer timer;
    timer.start();
    change();
    if (refreshAtOnce) {
        window.refresh();
    }
    while (!painted) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    QObject::disconnect(redrawConnection);
    QObject::disconnect(paintConnection);
    return elapsed;
}

double compositionFloor(const session::WorkingSet& workingSet, BenchOptionControls& controls) {
    std::vector<double> samples;
    for (int i = 0; i < sampleCount; ++i) {
        QElapsedTimer timer;
        timer.start();
        const exporting::PreviewStrip strip = exporting::composePreview(exporting::previewJob(
            workingSet.list.items(), exporting::previewSettings(controls, workingSet.options)));
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (strip.outcome != exporting::PreviewOutcome::Composed) {
            std::fprintf(stderr, "nothing composed\n");
            std::exit(1);
        }
    }
    return median(samples);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // "found": the window notices the change by its own check, as in the program (median and worst);
    // "told": the window is asked to look at once; "compose-only": the floor.
    std::printf("%-6s %-12s %12s %12s %12s %16s\n", "items", "change", "found ms", "worst ms", "told ms",
                "compose-only ms");
    for (const int count : {10, 100, 1000}) {
        ScratchFolder folder;
        session::WorkingSet workingSet;
        addItems(workingSet, folder, count);
        BenchOptionControls controls;
        preview::StripPreviewWindow window(workingSet, controls, nullptr);
        window.show();
        // The first picture.
        static_cast<void>(timeToRedraw(
            window, [] {}, true));
        const double floor = compositionFloor(workingSet, controls);

        effects::EffectDefaults defaults;
        effects::EffectIdCounter ids;
        const std::vector<std::pair<const char*, std::function<void()>>> changes{
            {"option", [&] { controls.cellWidth = controls.cellWidth == 24 ? 25 : 24; }},
            {"check mark",
             [&] {
                 model::ImageItem& item = workingSet.list.items()[std::size_t(count / 2)];
                 item.checked = !item.checked;
             }},
            {"effect",
             [&] {
                 model::ImageItem& item = workingSet.list.items()[std::size_t(count / 2)];
                 const model::Effect effect =
                     effects::createEffect(model::EffectKind::Negative, defaults, ids);
                 if (!effects::addEffect(item, effect, count / 2, true, &workingSet.list.items())) {
                     std::fprintf(stderr, "effect not applied\n");
                     std::exit(1);
                 }
             }},
        };
        for (const auto& [name, change] : changes) {
            std::vector<double> found;
            std::vector<double> told;
            for (int i = 0; i < sampleCount; ++i) {
                found.push_back(timeToRedraw(window, change, false));
                told.push_back(timeToRedraw(window, change, true));
            }
            std::printf("%-6d %-12s %12.2f %12.2f %12.2f %16.2f\n", count, name, median(found),
                        *std::max_element(found.begin(), found.end()), median(told), floor);
        }
    }
    return 0;
}
