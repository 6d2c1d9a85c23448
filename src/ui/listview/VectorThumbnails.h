#pragma once

#include "model/Effect.h"
#include "model/ImageItem.h"

#include <QImage>
#include <QSize>

#include <memory>
#include <vector>

namespace glyphmason::listview {

// Thumbnails of vector items, rendered at the thumbnail's own size and kept while the document, the
// effects and the size stay the same, so that painting does not render a document again every time.
class VectorThumbnails {
public:
    // The item's vector document drawn at `size` with its effects, as the list shows it; a null image
    // for an item without a vector document or picture.
    [[nodiscard]] QImage thumbnail(const model::ImageItem& item, QSize size);

private:
    struct Entry {
        std::weak_ptr<const imaging::VectorPicture> document;
        const imaging::VectorPicture* key = nullptr;
        std::vector<model::Effect> effects;
        QSize size;
        QImage image;
    };
    std::vector<Entry> entries_;
};

} // namespace glyphmason::listview
