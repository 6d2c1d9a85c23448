/*
 * Keeps a small cache of rendered vector thumbnails and fills it from worker threads. A lookup
 * that misses adds a pending entry and queues a drawing; the worker touches no entry itself but
 * posts its image to the receiver's thread, where it is stored and the ready callback runs. The
 * list then asks again and finds the image.
 */
#include "listview/VectorThumbnails.h"

#include "listview/RasterImage.h"

#include <QMetaObject>

#include <algorithm>

namespace glyphmason::listview {

namespace {

// More than a screenful of rows; past it the oldest thumbnails are dropped.
constexpr std::size_t maxEntries = 256;

} // namespace

VectorThumbnails::VectorThumbnails(std::function<void()> ready) : ready_(std::move(ready)) {}

VectorThumbnails::~VectorThumbnails() = default;

bool VectorThumbnails::rendering() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.rendered; });
}

QImage VectorThumbnails::thumbnail(const model::ImageItem& item, QSize size) {
    const std::optional<effects::VectorDrawing> drawing = effects::vectorDrawingOf(item);
    if (!drawing || size.isEmpty()) {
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
    if (entries_.size() >= maxEntries) {
        // Pending entries are passed over because their result still has to find them. With 256
        // entries all pending, nothing is dropped and the cache grows past the limit for a while.
        const auto oldest =
            std::find_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.rendered; });
        if (oldest != entries_.end()) {
            entries_.erase(oldest);
        }
    }
    // Added before the drawing is queued, so a repaint in the meantime finds the pending entry and
    // does not start a second one.
    entries_.push_back(Entry{item.vectorSource, key, item.effects, size, QImage(), false});
    renderers_.run([this, drawing = *drawing, key, size] {
        // Drawn without smoothing, as a raster item's thumbnail is.
        const std::optional<imaging::Raster> picture = effects::drawAtSize(
            drawing, size.width(), size.height(), imaging::ResampleMethod::NearestNeighbour);
        QImage image = picture ? rasterToImage(*picture, size) : QImage();
        QMetaObject::invokeMethod(
            &receiver_,
            [this, key, effects = drawing.effects, size, image = std::move(image)] {
                store(key, effects, size, image);
            },
            Qt::QueuedConnection);
    });
    return {};
}

void VectorThumbnails::store(const imaging::VectorPicture* key, const std::vector<model::Effect>& effects,
                             QSize size, const QImage& image) {
    // An entry erased since the drawing began has no match, and its image is discarded. A null
    // image from a failed drawing still counts as rendered, so it is not tried again.
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return !entry.rendered && entry.key == key && entry.size == size && entry.effects == effects;
    });
    if (found == entries_.end()) {
        return;
    }
    found->image = image;
    found->rendered = true;
    if (ready_) {
        ready_();
    }
}

} // namespace glyphmason::listview
