#pragma once

#include "imaging/Raster.h"

#include <QImage>
#include <QSize>

#include <cstdint>
#include <set>
#include <unordered_map>

namespace glyphmason::listview {

// The thumbnails of the rows, each converted from its picture once per change of that picture (its
// revision) or of the cell's size, not on every paint.
class ThumbnailCache {
public:
    // The picture stretched to `size` as rasterToImage makes it.
    [[nodiscard]] const QImage& thumbnail(const imaging::Raster& picture, QSize size);
    // Forgets the thumbnails of every picture not named; the rest stay.
    void keepOnly(const std::set<std::uint64_t>& identities);
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    // How many conversions were made so far.
    [[nodiscard]] int conversions() const { return conversions_; }

private:
    struct Entry {
        std::uint64_t changes = 0;
        QImage image;
    };
    std::unordered_map<std::uint64_t, Entry> entries_;
    int conversions_ = 0;
};

} // namespace glyphmason::listview
