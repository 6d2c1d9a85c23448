// The time our PNG strip writer takes to encode strips, beside libpng at its defaults (its simplified
// writer, 8-bit RGBA or RGB as the picture has alpha) encoding the same pixels, for the strips named on
// the command line (bench/png_sizes passes the strips it made). Each strip is decoded once before the
// runs; a strip with alpha is written as an export with alpha writes it.
//   png_strip_bench [benchmark options] STRIP.png...
#include "imaging/FileLayout.h"
#include "imaging/PngCodec.h"
#include "imaging/Raster.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace glyphmason;

std::optional<imaging::Raster> readStrip(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    return imaging::decodePng(bytes.data(), bytes.size());
}

void ours(benchmark::State& state, const imaging::Raster& strip) {
    const imaging::FileLayout layout =
        strip.hasAlpha() ? imaging::FileLayout::StripWithAlpha : imaging::FileLayout::Strip;
    std::size_t size = 0;
    for ([[maybe_unused]] auto _ : state) {
        const std::optional<std::vector<std::uint8_t>> bytes = imaging::encodePng(strip, layout);
        if (!bytes) {
            state.SkipWithError("the strip was not encoded");
            break;
        }
        size = bytes->size();
    }
    state.counters["bytes"] = double(size);
}

// The strip's pixels as libpng's simplified writer takes them.
std::vector<std::uint8_t> interleaved(const imaging::Raster& strip) {
    const int channels = strip.hasAlpha() ? 4 : 3;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(std::size_t(strip.width()) * std::size_t(strip.height()) * std::size_t(channels));
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < strip.width(); ++x) {
            const imaging::Rgb colour = strip.pixel(x, y);
            pixels.insert(pixels.end(), {colour.red, colour.green, colour.blue});
            if (channels == 4) {
                pixels.push_back(strip.alphaAt(x, y));
            }
        }
    }
    return pixels;
}

void libpng(benchmark::State& state, const imaging::Raster& strip) {
    const std::vector<std::uint8_t> pixels = interleaved(strip);
    std::vector<std::uint8_t> out;
    std::size_t size = 0;
    for ([[maybe_unused]] auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = png_uint_32(strip.width());
        image.height = png_uint_32(strip.height());
        image.format = strip.hasAlpha() ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
        png_alloc_size_t length = 0;
        if (png_image_write_to_memory(&image, nullptr, &length, 0, pixels.data(), 0, nullptr) == 0) {
            state.SkipWithError("libpng did not size the strip");
            break;
        }
        out.resize(length);
        if (png_image_write_to_memory(&image, out.data(), &length, 0, pixels.data(), 0, nullptr) == 0) {
            state.SkipWithError("libpng did not encode the strip");
            break;
        }
        size = length;
    }
    state.counters["bytes"] = double(size);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<imaging::Raster> strips;
    strips.reserve(std::size_t(argc));
    for (int i = 1; i < argc; ++i) {
        std::optional<imaging::Raster> strip = readStrip(argv[i]);
        if (!strip) {
            std::fprintf(stderr, "png_strip_bench: %s is no PNG strip we read\n", argv[i]);
            return 1;
        }
        strips.push_back(std::move(*strip));
        const imaging::Raster& registered = strips.back();
        const std::string name = std::filesystem::path(argv[i]).stem().string();
        benchmark::RegisterBenchmark(("ours/" + name).c_str(), ours, std::cref(registered))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("libpng/" + name).c_str(), libpng, std::cref(registered))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
