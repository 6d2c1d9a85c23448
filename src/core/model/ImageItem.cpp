/*
 * Builds and copies the items of the working set and derives an item's id from its file name.
 */
#include "model/ImageItem.h"

#include <utility>

namespace glyphmason::model {

ImageItem::ImageItem(bool isChecked, std::string itemId, std::string itemPath,
                     std::unique_ptr<imaging::Raster> picture)
    : checked(isChecked), id(std::move(itemId)), path(std::move(itemPath)), image(std::move(picture)) {}

// The unique_ptr member rules out a generated copy, so each member is listed: a new one must be
// added here or copies lose it.
ImageItem::ImageItem(const ImageItem& other)
    : checked(other.checked), id(other.id), path(other.path), description(other.description),
      image(other.image ? std::make_unique<imaging::Raster>(*other.image) : nullptr), frame(other.frame),
      effects(other.effects), vectorSource(other.vectorSource) {}

std::string makeItemId(const std::string& path) {
    // "C:\icons\open.file.png" gives "CMD_OPEN.FILE": only the last dot counts. "Save ver. 2"
    // keeps its dot and gives "CMD_SAVE VER. 2".
    const std::size_t separator = path.find_last_of("\\/:");
    std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    // A dot with a space somewhere after it is part of the name, not the start of an extension.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && name.find(' ', dot) == std::string::npos) {
        name.erase(dot);
    }
    for (char& c : name) {
        // Only ASCII letters change, so the bytes of multi-byte UTF-8 characters stay intact.
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return "CMD_" + name;
}

} // namespace glyphmason::model
