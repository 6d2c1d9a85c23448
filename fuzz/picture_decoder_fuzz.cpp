// Feeds arbitrary bytes to the picture decoder of one format of the table (the format is chosen when
// the target is built: GLYPHMASON_FUZZ_FORMAT), as a damaged or hostile picture file would: the first
// frame, a later one for formats with frames, and every frame at once. A picture that decodes must be
// valid and within the budgets.
#include "FuzzBudgets.h"
#include "imaging/Codec.h"
#include "imaging/MagickCodec.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

using namespace glyphmason;

constexpr imaging::ImageFormat format = imaging::ImageFormat::GLYPHMASON_FUZZ_FORMAT;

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
    const std::optional<imaging::Raster> first = imaging::decodeBytes(data, size, format, 0);
    check(first);
    if (first && first->frameCount() > 1) {
        check(imaging::decodeBytes(data, size, format, first->frameCount() - 1));
    }
    if (const imaging::FormatCoder* coder = imaging::coderFor(format); coder != nullptr && coder->hasFrames) {
        for (const imaging::Raster& frame : imaging::decodeFramesWithMagick(data, size, *coder)) {
            check(frame);
        }
    }
    return 0;
}
