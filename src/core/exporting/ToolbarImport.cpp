#include "exporting/ToolbarImport.h"

#include "exporting/PathBuffer.h"
#include "exporting/TransparencyKey.h"
#include "imaging/Codec.h"
#include "imaging/Transform.h"
#include "model/PictureFormats.h"

#include <cstdio>

namespace glyphmason::exporting {

namespace {

const std::string notLoadedText = "Import toolbar failed (01)!";
const std::string noPictureText = "Import toolbar failed (02)!";
const std::string invalidToolbarText = "Invalid toolbar found (03)!";
const std::string successText = "Import toolbar successfully!\n\nImages croped as below:\n";

// "%s%s%s-%03d.png": three digits at least, wider numbers in full.
std::string tileName(const model::PathParts& source, int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return source.drive + source.directory + source.title + "-" + digits + ".png";
}

// How the picture divides into square tiles.
struct Tiling {
    int size = 0;
    int count = 0;
    bool vertical = false;
};

// Tiles of the height across a picture at least as wide as high, tiles of the width down a taller one;
// nothing when the longer side is no whole multiple of the shorter.
std::optional<Tiling> tilingOf(const imaging::Raster& picture) {
    const int width = picture.width();
    const int height = picture.height();
    if (width % height == 0) {
        return Tiling{height, width / height, false};
    }
    if (height > width && height % width == 0) {
        return Tiling{width, height / width, true};
    }
    return std::nullopt;
}

bool saveTile(const imaging::Raster& picture, const Tiling& tiling, int number, const std::string& name,
              session::UserDialogs& dialogs) {
    const int offset = (number - 1) * tiling.size;
    imaging::Raster tile = tiling.vertical ? imaging::crop(picture, 0, offset, tiling.size, tiling.size)
                                           : imaging::crop(picture, offset, 0, tiling.size, tiling.size);
    tile.setType(imaging::ImageFormat::Png);
    if (!tile.isValid()) {
        return false;
    }
    if (!fitsPathBuffer(name)) {
        dialogs.fileNotWritten(name, nameTooLongCause);
        return false;
    }
    const imaging::WriteResult written = imaging::encodeFile(tile, name, imaging::ImageFormat::Png);
    if (!written) {
        dialogs.fileNotWritten(name, written.reason());
    }
    return bool(written);
}

ImportStatus fail(session::UserDialogs& dialogs, const std::string& text, ImportStatus status) {
    dialogs.showMessage(text, session::errorCaption, session::MessageIcon::Error);
    return status;
}

} // namespace

ImportStatus importToolbarFile(session::WorkingSet& workingSet, session::UserDialogs& dialogs,
                               const std::string& path, std::optional<imaging::Rgb> keyColour) {
    std::optional<imaging::Raster> picture = imaging::decodeFile(path, model::formatFromPath(path));
    if (!picture || !picture->isValid()) {
        return fail(dialogs, notLoadedText, ImportStatus::NotLoaded);
    }
    const bool keyed =
        keyColour ? applyKeyColour(&*picture, *keyColour)
                  : applyTransparencyKey(&*picture, true, dialogs, workingSet.effectDefaults.shiftColour2);
    if (!keyed) {
        return fail(dialogs, noPictureText, ImportStatus::NoPicture);
    }
    const std::optional<Tiling> tiling = tilingOf(*picture);
    if (!tiling) {
        return fail(dialogs, invalidToolbarText, ImportStatus::InvalidToolbar);
    }
    const model::PathParts source = model::splitPath(path);
    for (int number = 1; number <= tiling->count; ++number) {
        const std::string name = tileName(source, number);
        if (saveTile(*picture, *tiling, number, name, dialogs)) {
            // The tile was just written; should the list still refuse it, the rest are added all the same.
            static_cast<void>(workingSet.list.addFile(name));
        }
    }
    dialogs.showMessage(successText + tileName(source, 1) + "\n...\n" + tileName(source, tiling->count),
                        session::informationCaption, session::MessageIcon::Information);
    return ImportStatus::Success;
}

} // namespace glyphmason::exporting
