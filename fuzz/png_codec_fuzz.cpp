// Feeds arbitrary bytes to our own PNG decoder. A picture that decodes must encode again, and the
// file written must decode to the same size and pixels.
#include "FuzzBudgets.h"
#include "imaging/PngCodec.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glyphmason;
    static const bool budgets = fuzzing::useFuzzBudgets();
    static_cast<void>(budgets);
    const std::optional<imaging::Raster> picture = imaging::decodePng(data, size);
    if (!picture) {
        return 0;
    }
    const std::optional<std::vector<std::uint8_t>> encoded = imaging::encodePng(*picture);
    if (!encoded) {
        std::abort();
    }
    const std::optional<imaging::Raster> again = imaging::decodePng(encoded->data(), encoded->size());
    if (!again || again->width() != picture->width() || again->height() != picture->height()) {
        std::abort();
    }
    for (int y = 0; y < picture->height(); ++y) {
        for (int x = 0; x < picture->width(); ++x) {
            if (!(again->pixel(x, y) == picture->pixel(x, y))) {
                std::abort();
            }
        }
    }
    return 0;
}
