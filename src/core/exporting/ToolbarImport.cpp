#include "exporting/ToolbarImport.h"

#include "effects/Effects.h"
#include "exporting/PathBuffer.h"
#include "exporting/TransparencyKey.h"
#include "imaging/Codec.h"
#include "imaging/Transform.h"
#include "model/PictureFormats.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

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

// Writes tile `number`; one that cannot be written is added to `unwritten` with its cause.
bool saveTile(const imaging::Raster& picture, const Tiling& tiling, int number, const std::string& name,
              std::vector<session::UnwrittenFile>& unwritten) {
    const int offset = (number - 1) * tiling.size;
    imaging::Raster tile = tiling.vertical ? imaging::crop(picture, 0, offset, tiling.size, tiling.size)
                                           : imaging::crop(picture, offset, 0, tiling.size, tiling.size);
    tile.setType(imaging::ImageFormat::Png);
    if (!tile.isValid()) {
        return false;
    }
    if (!fitsPathBuffer(name)) {
        unwritten.push_back({name, nameTooLongCause});
        return false;
    }
    const imaging::WriteResult written = imaging::encodeFile(tile, name, imaging::ImageFormat::Png);
    if (!written) {
        unwritten.push_back({name, written.reason()});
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
    ImportStatus status = ImportStatus::Success;
    std::optional<Tiling> tiling;
    bool cancelled = false;
    // The tiles not written, told once the work is over, on the caller's thread.
    std::vector<session::UnwrittenFile> unwritten;
    dialogs.runTask("Importing the toolbar ...", [&](session::TaskProgress& progress) {
        std::optional<imaging::Raster> picture = imaging::decodeFile(path, model::formatFromPath(path));
        if (!picture || !picture->isValid()) {
            status = ImportStatus::NotLoaded;
            return;
        }
        bool keyed = false;
        if (keyColour) {
            keyed = applyKeyColour(&*picture, *keyColour);
        } else {
            // The question and the colour chooser belong to the window.
            progress.apply([&] {
                keyed =
                    applyTransparencyKey(&*picture, true, dialogs, workingSet.effectDefaults.shiftColour2);
            });
        }
        if (!keyed) {
            status = ImportStatus::NoPicture;
            return;
        }
        tiling = tilingOf(*picture);
        if (!tiling) {
            status = ImportStatus::InvalidToolbar;
            return;
        }
        const model::PathParts source = model::splitPath(path);
        for (int number = 1; number <= tiling->count; ++number) {
            if (progress.cancelled()) {
                cancelled = true;
                return;
            }
            const std::string name = tileName(source, number);
            if (saveTile(*picture, *tiling, number, name, unwritten)) {
                model::ImageItem item(true, model::makeItemId(name), name, nullptr);
                // The tile was just written; should it not decode, it is added all the same, as the list
                // adds any file.
                static_cast<void>(effects::rebuildItem(item));
                progress.apply([&] { static_cast<void>(workingSet.list.appendItem(item)); });
            }
            progress.step(number, tiling->count);
        }
    });
    dialogs.filesNotWritten(unwritten);
    switch (status) {
    case ImportStatus::NotLoaded:
        return fail(dialogs, notLoadedText, status);
    case ImportStatus::NoPicture:
        return fail(dialogs, noPictureText, status);
    case ImportStatus::InvalidToolbar:
        return fail(dialogs, invalidToolbarText, status);
    case ImportStatus::Success:
    case ImportStatus::Cancelled:
        break;
    }
    // The tiles added before a cancel stay in the list and on disk; the report of a whole import is not
    // shown for a part of one.
    if (cancelled) {
        return ImportStatus::Cancelled;
    }
    const model::PathParts source = model::splitPath(path);
    dialogs.showMessage(successText + tileName(source, 1) + "\n...\n" + tileName(source, tiling->count),
                        session::informationCaption, session::MessageIcon::Information);
    return ImportStatus::Success;
}

} // namespace glyphmason::exporting
