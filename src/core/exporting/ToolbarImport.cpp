#include "exporting/ToolbarImport.h"

#include "effects/Effects.h"
#include "exporting/PathBuffer.h"
#include "exporting/TransparencyKey.h"
#include "imaging/Codec.h"
#include "imaging/FileReplacement.h"
#include "imaging/OwnEncoders.h"
#include "imaging/PictureFile.h"
#include "imaging/Transform.h"
#include "model/ImageLoader.h"
#include "model/PictureFormats.h"
#include "parallel/OrderedPipeline.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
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

// How the picture divides into tiles: a grid of cells, each with padding around it.
struct Tiling {
    int cellWidth = 0;
    int cellHeight = 0;
    int columns = 0;
    int rows = 0;
    int padding = 0;

    [[nodiscard]] int count() const { return columns * rows; }
};

// Tiles of the height across a picture at least as wide as high, tiles of the width down a taller one;
// nothing when the longer side is no whole multiple of the shorter.
std::optional<Tiling> squareTilingOf(int width, int height) {
    if (width % height == 0) {
        return Tiling{height, height, width / height, 1, 0};
    }
    if (height > width && height % width == 0) {
        return Tiling{width, width, 1, height / width, 0};
    }
    return std::nullopt;
}

// The cells an export of the layout and cell size writes; nothing when the picture is not such a strip.
std::optional<Tiling> layoutTilingOf(int width, int height, const StripLayout& layout,
                                     const std::optional<CellSize>& cell) {
    const int padding = layout.padding;
    CellSize size;
    if (cell) {
        size = *cell;
    } else if (layout.vertical) {
        size = CellSize{width - 2 * padding, width - 2 * padding};
    } else if (layout.columns > 0) {
        if (width % layout.columns != 0) {
            return std::nullopt;
        }
        size = CellSize{width / layout.columns - 2 * padding, width / layout.columns - 2 * padding};
    } else {
        size = CellSize{height - 2 * padding, height - 2 * padding};
    }
    if (size.width <= 0 || size.height <= 0) {
        return std::nullopt;
    }
    const int pitchX = size.width + 2 * padding;
    const int pitchY = size.height + 2 * padding;
    if (width % pitchX != 0 || height % pitchY != 0) {
        return std::nullopt;
    }
    const Tiling tiling{size.width, size.height, width / pitchX, height / pitchY, padding};
    const bool fits = layout.vertical      ? tiling.columns == 1
                      : layout.columns > 0 ? tiling.columns == layout.columns
                                           : tiling.rows == 1;
    return fits ? std::optional<Tiling>(tiling) : std::nullopt;
}

std::optional<Tiling> tilingOf(const imaging::Raster& picture, const StripLayout& layout,
                               const std::optional<CellSize>& cell) {
    if (layout.isDefault() && !cell) {
        return squareTilingOf(picture.width(), picture.height());
    }
    return layoutTilingOf(picture.width(), picture.height(), layout, cell);
}

// A tile as it is written and added: its file's bytes and the item made from them, as the list would
// make it from the file, or why it cannot be written.
struct Tile {
    std::string name;
    std::vector<std::uint8_t> bytes;
    model::ImageItem item;
    std::string cause;
};

// Cut and encoded, and its item decoded from those bytes; nothing when the tile holds no picture.
std::optional<Tile> makeTile(const imaging::Raster& picture, const Tiling& tiling, int number,
                             std::string name) {
    const int index = number - 1;
    const int left = (index % tiling.columns) * (tiling.cellWidth + 2 * tiling.padding) + tiling.padding;
    const int top = (index / tiling.columns) * (tiling.cellHeight + 2 * tiling.padding) + tiling.padding;
    imaging::Raster tile = imaging::crop(picture, left, top, tiling.cellWidth, tiling.cellHeight);
    tile.setType(imaging::ImageFormat::Png);
    if (!tile.isValid()) {
        return std::nullopt;
    }
    model::ImageItem item(true, model::makeItemId(name), name, nullptr);
    if (!fitsPathBuffer(name)) {
        return Tile{std::move(name), {}, std::move(item), nameTooLongCause};
    }
    std::optional<std::vector<std::uint8_t>> bytes =
        imaging::encodeOwn(tile, imaging::ImageFormat::Png, imaging::FileLayout::Picture);
    if (!bytes) {
        return Tile{std::move(name),
                    {},
                    std::move(item),
                    imaging::WriteResult(imaging::WriteResult::notEncodable).reason()};
    }
    // What loading the file just written gives; should it not decode, the item is added all the same,
    // as the list adds any file.
    if (std::optional<imaging::Raster> decoded =
            imaging::decodeBytes(bytes->data(), bytes->size(), imaging::ImageFormat::Png)) {
        item.description = model::describeImage(*decoded);
        item.image = std::make_unique<imaging::Raster>(std::move(*decoded));
    }
    return Tile{std::move(name), std::move(*bytes), std::move(item), {}};
}

ImportStatus fail(session::UserDialogs& dialogs, const std::string& text, ImportStatus status) {
    dialogs.showMessage(text, session::errorCaption, session::MessageIcon::Error);
    return status;
}

} // namespace

ImportStatus importToolbarFile(session::WorkingSet& workingSet, session::UserDialogs& dialogs,
                               const std::string& path, std::optional<imaging::Rgb> keyColour,
                               const StripLayout& layout, const std::optional<CellSize>& cell) {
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
        tiling = tilingOf(*picture, layout, cell);
        if (!tiling) {
            status = ImportStatus::InvalidToolbar;
            return;
        }
        const model::PathParts source = model::splitPath(path);
        if (progress.cancelled()) {
            cancelled = true;
            return;
        }
        // The tiles are cut, encoded and read back on the jobs of the thread pool; each is written and
        // added in its order, so a cancel leaves exactly the tiles added before it.
        parallel::orderedPipeline(
            std::size_t(tiling->count()),
            [&](std::size_t i) {
                const int number = int(i) + 1;
                return makeTile(*picture, *tiling, number, tileName(source, number));
            },
            [&](std::size_t i, std::optional<Tile> tile) {
                if (tile && !tile->cause.empty()) {
                    unwritten.push_back({tile->name, tile->cause});
                } else if (tile) {
                    const imaging::WriteResult written =
                        imaging::replaceFileContent(tile->name, tile->bytes.data(), tile->bytes.size());
                    if (written) {
                        progress.apply([&] {
                            static_cast<void>(workingSet.list.appendMadeItem(std::move(tile->item)));
                        });
                    } else {
                        unwritten.push_back({tile->name, written.reason()});
                    }
                }
                const int number = int(i) + 1;
                progress.step(number, tiling->count());
                cancelled = number < tiling->count() && progress.cancelled();
                return !cancelled;
            });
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
    dialogs.showMessage(successText + tileName(source, 1) + "\n...\n" + tileName(source, tiling->count()),
                        session::informationCaption, session::MessageIcon::Information);
    return ImportStatus::Success;
}

} // namespace glyphmason::exporting
