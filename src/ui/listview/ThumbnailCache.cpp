/*
 * Keeps one converted image per picture identity; a lookup converts again when the change count or
 * the wanted size differs from the stored one.
 */
#include "listview/ThumbnailCache.h"

#include "listview/RasterImage.h"

namespace glyphmason::listview {

const QImage& ThumbnailCache::thumbnail(const imaging::Raster& picture, QSize size) {
    const imaging::Raster::Revision revision = picture.revision();
    Entry& entry = entries_[revision.identity];
    if (entry.image.isNull() || entry.changes != revision.changes || entry.image.size() != size) {
        entry.changes = revision.changes;
        entry.image = rasterToImage(picture, size);
        ++conversions_;
    }
    // The reference points into the map: it holds until keepOnly erases the entry, and a later
    // conversion of the same picture replaces the image behind it.
    return entry.image;
}

void ThumbnailCache::keepOnly(const std::set<std::uint64_t>& identities) {
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        entry = identities.count(entry->first) != 0 ? std::next(entry) : entries_.erase(entry);
    }
}

} // namespace glyphmason::listview
