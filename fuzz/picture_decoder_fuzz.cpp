// Feeds arbitrary bytes to the picture decoder of one format of the table (the format is chosen when
// the target is built: GLYPHMASON_FUZZ_FORMAT), as a damaged or hostile picture file would: the first
// frame, a later one for formats with frames, and every frame at once. A picture that decodes must be
// valid and within the budgets. Vector documents and metafiles are drawn by the renderer's helper
// process in the program; here the helper's own code runs in this process, so that it is fuzzed with
// coverage and a fault in it is seen.
#include "FuzzBudgets.h"
#include "imaging/Codec.h"
#include "imaging/MagickCodec.h"
#include "imaging/VectorSandbox.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

using namespace glyphmason;

constexpr imaging::ImageFormat format = imaging::ImageFormat::GLYPHMASON_FUZZ_FORMAT;
constexpr bool drawnByTheHelper = format == imaging::ImageFormat::Svg || format == imaging::ImageFormat::Wmf;

std::optional<imaging::Raster> decode(const std::uint8_t* data, std::size_t size, int frame) {
    if (drawnByTheHelper) {
        return imaging::decodeVectorHere(data, size, format, frame);
    }
    return imaging::decodeBytes(data, size, format, frame);
}

void check(const std::optional<imaging::Raster>& picture) {
    if (picture && (!picture->isValid() || !imaging::withinPictureLimits(std::uint64_t(picture->width()),
                                                                         std::uint64_t(picture->height())))) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool budgets = fuzzing::useFuzzBudgets();
    static_cast<void>(budgets);
    const std::optional<imaging::Raster> first = decode(data, size, 0);
    check(first);
    if (first && first->frameCount() > 1) {
        check(decode(data, size, first->frameCount() - 1));
    }
    if (const imaging::FormatCoder* coder = imaging::coderFor(format); coder != nullptr && coder->hasFrames) {
        for (const imaging::Raster& frame : imaging::decodeFramesWithMagick(data, size, *coder)) {
            check(frame);
        }
    }
    return 0;
}
