// The time to paint the image list, every row with a 32 x 32 thumbnail, at 10 and at 10,000 rows,
// beside the floor of an empty list of the same size: a paint covers the rows in view only, so the two
// row counts should cost the same within noise. "Peer/ConvertInView" is what each paint spent before
// thumbnails were kept: converting the picture of every row in view again.
#include "itemlist/ListModel.h"
#include "listview/ImgListCtrl.h"
#include "listview/RasterImage.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace glyphmason;

constexpr int listWidth = 640;
// Fewer rows than 10 fit in the view, so both row counts paint a full view.
constexpr int listHeight = 300;

std::unique_ptr<imaging::Raster> picture(int seed) {
    auto raster = std::make_unique<imaging::Raster>(imaging::Raster::create(32, 32, 24));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            raster->setPixel(x, y,
                             imaging::Rgb{static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8),
                                          static_cast<std::uint8_t>(seed)});
        }
    }
    return raster;
}

struct PaintedList {
    explicit PaintedList(int rows) : list(model) {
        model.appendStandardColumns(300);
        for (int row = 0; row < rows; ++row) {
            const std::string name = "ICON_" + std::to_string(row);
            static_cast<void>(
                model.addItem(true, "CMD_" + name, "/icons/" + name + ".png", picture(row % 256)));
        }
        list.resize(listWidth, listHeight);
        list.show();
        QApplication::processEvents();
        canvas = QImage(list.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }

    void paint() {
        QPainter painter(&canvas);
        list.viewport()->render(&painter);
    }

    itemlist::ListModel model;
    listview::ImgListCtrl list;
    QImage canvas;
};

void listPaint(benchmark::State& state) {
    PaintedList painted(static_cast<int>(state.range(0)));
    painted.paint();
    for ([[maybe_unused]] auto _ : state) {
        painted.paint();
        benchmark::DoNotOptimize(painted.canvas.constBits());
    }
    state.counters["rows"] = static_cast<double>(state.range(0));
    state.counters["rows_in_view"] = painted.list.rowsInView(true);
}
BENCHMARK(listPaint)->Name("ListPaint")->Arg(0)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

void listPaintScrolledToTheEnd(benchmark::State& state) {
    PaintedList painted(static_cast<int>(state.range(0)));
    painted.list.setScrollPosition(listview::ScrollBars::Vertical,
                                   painted.list.scrollRange(Qt::Vertical).maximum);
    painted.paint();
    for ([[maybe_unused]] auto _ : state) {
        painted.paint();
        benchmark::DoNotOptimize(painted.canvas.constBits());
    }
}
BENCHMARK(listPaintScrolledToTheEnd)
    ->Name("ListPaint/ScrolledToTheEnd")
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

void convertInView(benchmark::State& state) {
    PaintedList painted(10);
    const QRect cell = *painted.list.cellRect(0, 3);
    const int inView = painted.list.rowsInView(true);
    for ([[maybe_unused]] auto _ : state) {
        for (int row = 0; row < inView; ++row) {
            const model::ImageItem& item = painted.model.items()[static_cast<std::size_t>(row)];
            benchmark::DoNotOptimize(listview::rasterToImage(*item.image, cell.size()).constBits());
        }
    }
    state.counters["rows_in_view"] = inView;
}
BENCHMARK(convertInView)->Name("Peer/ConvertInView")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
