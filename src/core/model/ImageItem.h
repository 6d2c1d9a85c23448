#pragma once

#include "imaging/Raster.h"
#include "imaging/VectorPicture.h"
#include "model/Effect.h"

#include <memory>
#include <string>
#include <vector>

namespace glyphmason::model {

// One picture of the working set. Texts are UTF-8 here and become UTF-16 only in workspace files.
struct ImageItem {
    bool checked = true;
    std::string id;
    std::string path;
    std::string description;
    std::unique_ptr<imaging::Raster> image;
    int frame = 0;
    std::vector<Effect> effects;
    // The document a vector picture was rendered from, shared by every copy: the picture is drawn
    // again from it at each size it is shown at. None for a raster picture or without an image.
    std::shared_ptr<const imaging::VectorPicture> vectorSource;

    ImageItem() = default;
    ImageItem(bool checked, std::string id, std::string path, std::unique_ptr<imaging::Raster> image);

    // A deep copy: texts, frame, effects, the vector document and a deep copy of the image when there is one.
    // A copy of an item without an image has none either; effects::copyItem adds the rebuild the item list
    // needs.
    ImageItem(const ImageItem& other);
    ImageItem& operator=(const ImageItem&) = delete;
    ImageItem(ImageItem&&) noexcept = default;
    ImageItem& operator=(ImageItem&&) noexcept = default;

    [[nodiscard]] bool hasValidImage() const { return image && image->isValid(); }
};

// "CMD_" and the upper-cased file name without its extension.
[[nodiscard]] std::string makeItemId(const std::string& path);

} // namespace glyphmason::model
