#include "listview/VectorThumbnails.h"

#include "effects/PictureAtSize.h"
#include "listview/RasterImage.h"

#include <algorithm>

namespace glyphmason::listview {

namespace {

// More than a screenful of rows; past it the oldest thumbnails are dropped.
constexpr std::size_t maxEntries = 256;

} // namespace

QImage VectorThumbnails::thumbnail(const model::ImageItem& item, QSize size) {
    if (!item.vectorSource || !item.hasValidImage() || size.isEmpty()) {
        return {};
    }
    const imaging::VectorPicture* key = item.vectorSource.get();
    // A document no item holds any more may have left its address to a new one.
    std::erase_if(entries_, [](const Entry& entry) { return entry.document.expired(); });
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.key == key && entry.size == size && entry.effects == item.effects;
    });
    if (found != entries_.end()) {
        return found->image;
    }
    // Drawn without smoothing, as a raster item's thumbnail is.
    const imaging::Raster picture =
        effects::pictureAtSize(item, size.width(), size.height(), imaging::ResampleMethod::NearestNeighbour);
    QImage image = rasterToImage(picture, size);
    if (entries_.size() >= maxEntries) {
        entries_.erase(entries_.begin());
    }
    entries_.push_back(Entry{item.vectorSource, key, item.effects, size, image});
    return image;
}

} // namespace glyphmason::listview
