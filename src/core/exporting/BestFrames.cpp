/*
 * Chooses which frame of a multi-frame ICO file an item is drawn from for a strip of a given cell
 * size. frameSizes decodes the files and records their frame sizes; itemsForSize takes that result
 * for one cell size, asks bestFrame about each item, and returns an adjusted copy of the list or
 * nothing. List position alone ties an item to its sizes, so the items must keep their order
 * between the two calls.
 */
#include "exporting/BestFrames.h"

#include "imaging/Codec.h"
#include "model/PictureFormats.h"

#include <algorithm>

namespace glyphmason::exporting {

namespace {

std::uint64_t area(const CellSize& size) {
    // Widened before multiplying, so a large width times height cannot overflow int.
    return std::uint64_t(size.width) * std::uint64_t(size.height);
}

bool hasChosenFrame(const model::ImageItem& item) {
    return std::any_of(item.effects.begin(), item.effects.end(), [](const model::Effect& effect) {
        return effect.kind == model::EffectKind::UsedFrame;
    });
}

} // namespace

int bestFrame(const std::vector<CellSize>& frames, const CellSize& size) {
    int best = -1;
    int largest = -1;
    for (int i = 0; i < int(frames.size()); ++i) {
        const CellSize& frame = frames[std::size_t(i)];
        // For a 24x24 cell and square frames of 16, 32 and 48, index 1 is taken and 48 does not
        // displace it; for 64x64 no frame covers the cell and index 2 comes from the largest. The
        // strict comparisons keep the first of equal areas.
        if (frame.width >= size.width && frame.height >= size.height &&
            (best < 0 || area(frame) < area(frames[std::size_t(best)]))) {
            best = i;
        }
        if (largest < 0 || area(frame) > area(frames[std::size_t(largest)])) {
            largest = i;
        }
    }
    // An empty list leaves both at -1, which becomes frame 0.
    return best >= 0 ? best : std::max(largest, 0);
}

std::vector<std::vector<CellSize>> frameSizes(const std::vector<model::ImageItem>& items) {
    std::vector<std::vector<CellSize>> sizes(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const model::ImageItem& item = items[i];
        if (!item.checked || item.vectorSource || hasChosenFrame(item) ||
            model::formatFromPath(item.path) != imaging::ImageFormat::Ico) {
            continue;
        }
        // A file that cannot be read again keeps the item as it is.
        std::vector<CellSize> frames;
        const bool read =
            imaging::decodeAllFrames(item.path, imaging::ImageFormat::Ico, [&](imaging::Raster&& frame) {
                // The position in this list later serves as the item's frame number, so no frame
                // may be skipped or reordered.
                frames.push_back(CellSize{frame.width(), frame.height()});
            });
        // A single frame leaves nothing to choose, and frames gathered before a failed read are
        // dropped.
        if (read && frames.size() > 1) {
            sizes[i] = std::move(frames);
        }
    }
    return sizes;
}

std::optional<std::vector<model::ImageItem>> itemsForSize(const std::vector<model::ImageItem>& items,
                                                          const std::vector<std::vector<CellSize>>& frames,
                                                          const CellSize& size) {
    bool changed = false;
    for (std::size_t i = 0; i < items.size() && i < frames.size(); ++i) {
        // Checked before anything is copied, so a list that already fits costs no copy. Items past
        // the end of a shorter frames list count as unchangeable.
        changed = changed || (!frames[i].empty() && bestFrame(frames[i], size) != items[i].frame);
    }
    if (!changed) {
        return std::nullopt;
    }
    std::vector<model::ImageItem> sized;
    sized.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        sized.emplace_back(items[i]);
        if (i < frames.size() && !frames[i].empty()) {
            const int frame = bestFrame(frames[i], size);
            if (frame != items[i].frame) {
                // Composing rebuilds an item without a picture from its file at its frame, effects
                // and all.
                sized.back().frame = frame;
                sized.back().image.reset();
            }
        }
    }
    return sized;
}

} // namespace glyphmason::exporting
