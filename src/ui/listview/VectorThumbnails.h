#pragma once

#include "effects/PictureAtSize.h"
#include "model/Effect.h"
#include "model/ImageItem.h"
#include "parallel/ThreadPool.h"

#include <QImage>
#include <QObject>
#include <QSize>

#include <functional>
#include <memory>
#include <vector>

namespace glyphmason::listview {

// Thumbnails of vector items, rendered at the thumbnail's own size and kept while the document, the
// effects and the size stay the same, so that painting does not render a document again every time.
// A document is rendered off the window's thread (a hostile one may take its whole time budget):
// until its thumbnail is there, the list shows the item's own picture scaled, and `ready` is called on
// the window's thread once it is.
class VectorThumbnails {
public:
    explicit VectorThumbnails(std::function<void()> ready = {});
    ~VectorThumbnails();
    VectorThumbnails(const VectorThumbnails&) = delete;
    VectorThumbnails& operator=(const VectorThumbnails&) = delete;

    void setReady(std::function<void()> ready) { ready_ = std::move(ready); }

    // The item's vector document drawn at `size` with its effects, as the list shows it; a null image
    // for an item without a vector document or picture, and while the thumbnail is being rendered.
    [[nodiscard]] QImage thumbnail(const model::ImageItem& item, QSize size);

    // True while a thumbnail is being rendered.
    [[nodiscard]] bool rendering() const;

private:
    // Thumbnails rendered at once; each waits on a helper process, not on this one's processors.
    static constexpr unsigned maxRenderers = 4;

    struct Entry {
        std::weak_ptr<const imaging::VectorPicture> document;
        const imaging::VectorPicture* key = nullptr;
        std::vector<model::Effect> effects;
        QSize size;
        QImage image;
        bool rendered = false;
    };
    void store(const imaging::VectorPicture* key, const std::vector<model::Effect>& effects, QSize size,
               const QImage& image);

    std::vector<Entry> entries_;
    std::function<void()> ready_;
    // Finished renderings are handed to the window's thread through it.
    QObject receiver_;
    // Destroyed first: it waits for the renderings under way. Our own pool, whose hand-over of a task
    // the thread checker sees (Qt's pool hands it over through locks the checker cannot see).
    parallel::ThreadPool renderers_{maxRenderers};
};

} // namespace glyphmason::listview
