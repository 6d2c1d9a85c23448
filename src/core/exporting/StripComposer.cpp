#include "exporting/StripComposer.h"

#include "exporting/BestFrames.h"
#include "exporting/CellFileName.h"
#include "exporting/IconTheme.h"
#include "exporting/ManifestHeader.h"
#include "exporting/ManifestJson.h"
#include "exporting/ManifestNames.h"
#include "exporting/ManifestQrc.h"
#include "exporting/ManifestResource.h"
#include "exporting/PathBuffer.h"
#include "exporting/StripComposition.h"
#include "exporting/StripOptionsReader.h"
#include "exporting/ToolbarFileNames.h"
#include "imaging/Codec.h"
#include "imaging/FileReplacement.h"
#include "imaging/FormatLimits.h"
#include "imaging/PictureFile.h"
#include "imaging/Transform.h"
#include "model/PictureFormats.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>
#include <tuple>
#include <utility>

#include <sys/stat.h>

namespace glyphmason::exporting {

namespace {

const std::string noItemText = "No item used to save to file!";
const std::string unknownFormatText = "Unknown format found!";
const std::string failedText = "Export failed!";
const std::string openQuestion = "Export successfully! Do you want open it?";

const std::string sizesNotWrittenText = "Some sizes were not written:";
const std::string noPictureCause = "no checked item has a picture to compose";
const std::string noStripCause = "the cell size makes no picture";

void showError(session::UserDialogs& dialogs, const std::string& text, session::MessageIcon icon) {
    dialogs.showMessage(text, session::errorCaption, icon);
}

// The window's text on its first line, then the file and why, which the text alone does not say.
std::string withCause(const std::string& text, const session::UnwrittenFile& file) {
    return text + "\n" + file.path + ": " + file.cause;
}

// The states drawn for every size, the normal one first.
std::vector<CellState> statesOf(const ToolbarOutputs& outputs) {
    std::vector<CellState> states{CellState::Normal};
    if (outputs.disabled) {
        states.push_back(CellState::Disabled);
    }
    if (outputs.hot) {
        states.push_back(CellState::Hot);
    }
    return states;
}

// The cells as the manifest lists them: every checked item in list order, at its place in the layout.
std::vector<ManifestCell> manifestCells(const std::vector<model::ImageItem>& items,
                                        const StripSettings& settings, int cellCount) {
    std::vector<ManifestCell> cells;
    for (const model::ImageItem& item : items) {
        if (!item.checked) {
            continue;
        }
        const int index = int(cells.size());
        cells.push_back(ManifestCell{
            index, item.id, item.path, item.frame,
            cellRectangle(settings.layout, settings.fit.width, settings.fit.height, cellCount, index)});
    }
    return cells;
}

std::string& fileOfState(ManifestStrip& strip, CellState state) {
    switch (state) {
    case CellState::Disabled:
        return strip.disabledFile;
    case CellState::Hot:
        return strip.hotFile;
    case CellState::Normal:
        break;
    }
    return strip.file;
}

imaging::WriteResult writeText(const std::string& path, const std::string& text) {
    return imaging::replaceFileContent(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// Writes each manifest asked for; the first that cannot be written, if any, with its cause.
std::optional<session::UnwrittenFile> writeManifests(const ToolbarManifest& manifest,
                                                     const ToolbarOutputs& outputs) {
    std::vector<std::pair<std::string, std::string>> texts;
    if (!outputs.manifestPath.empty()) {
        texts.emplace_back(outputs.manifestPath, manifestJson(manifest, outputs.manifestPath));
    }
    if (!outputs.headerPath.empty()) {
        texts.emplace_back(outputs.headerPath, manifestHeader(manifest));
    }
    if (!outputs.resourcePath.empty()) {
        const std::string header = resourceHeaderPath(outputs.resourcePath);
        texts.emplace_back(header, resourceHeader(manifest));
        texts.emplace_back(outputs.resourcePath, manifestResource(manifest, outputs.resourcePath, header));
    }
    const std::string themeIndex =
        outputs.iconThemePath.empty() ? std::string() : iconThemeIndexPath(outputs.iconThemePath);
    if (!themeIndex.empty()) {
        texts.emplace_back(themeIndex, iconThemeIndex(manifest, outputs.iconThemePath));
    }
    if (!outputs.qrcPath.empty()) {
        texts.emplace_back(outputs.qrcPath, manifestQrc(manifest, outputs.qrcPath, themeIndex));
    }
    for (const auto& [path, text] : texts) {
        if (const imaging::WriteResult result = writeText(path, text); !result) {
            return session::UnwrittenFile{path, result.reason()};
        }
    }
    return std::nullopt;
}

// A kit that cannot be made of the cells: the file it was to be written to, and why.
struct KitRefusal {
    std::string path;
    std::string cause;
};

// Why a kit asked for cannot be made of these cells, known before anything is written.
std::optional<KitRefusal> kitRefusal(const ToolbarManifest& manifest, const ToolbarOutputs& outputs,
                                     const CellSize& onlySize) {
    if (!outputs.resourcePath.empty()) {
        if (const std::optional<std::string> refusal = resourceRefusal(manifest)) {
            return KitRefusal{outputs.resourcePath, *refusal};
        }
    }
    if (!outputs.iconThemePath.empty()) {
        const std::optional<std::string> refusal =
            iconThemeRefusal(outputs.sizes.empty() ? std::vector<CellSize>{onlySize} : outputs.sizes);
        if (refusal) {
            return KitRefusal{outputs.iconThemePath, *refusal};
        }
    }
    return std::nullopt;
}

struct FileIdentity {
    dev_t device;
    ino_t inode;
    bool operator<(const FileIdentity& other) const {
        return std::tie(device, inode) < std::tie(other.device, other.inode);
    }
};

std::optional<FileIdentity> identityOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity{info.st_dev, info.st_ino};
}

// The picture files of the list's items, checked or not, by the file they name (links followed as a
// replacement follows them), each with the first item that uses it.
std::map<FileIdentity, std::string> itemPictures(const std::vector<model::ImageItem>& items) {
    std::map<FileIdentity, std::string> pictures;
    for (const model::ImageItem& item : items) {
        if (const std::optional<FileIdentity> identity = identityOf(item.path)) {
            pictures.emplace(*identity, item.id);
        }
    }
    return pictures;
}

// Where the kits put what they cut out of one strip of one size and state.
struct KitTarget {
    const ToolbarOutputs& outputs;
    const StripSettings& settings;
    CellSize size;
    int cellCount = 0;
    const std::map<FileIdentity, std::string>& pictures;
};

// The icons of one strip, cut from it as a PNG strip shows them, into the icon theme.
void writeThemeIcons(const imaging::Raster& strip, const KitTarget& target, ToolbarManifest& manifest,
                     std::vector<session::UnwrittenFile>& unwritten) {
    StripSettings png = target.settings;
    png.format = imaging::ImageFormat::Png;
    png.bitsPerPixel = 24;
    const imaging::Raster finished = finishStrip(strip, png);
    std::error_code ignored;
    std::filesystem::create_directories(iconThemeFolder(target.outputs.iconThemePath, target.size), ignored);
    for (int k = 0; k < target.cellCount && std::size_t(k) < manifest.names.cells.size(); ++k) {
        const CellRectangle place =
            cellRectangle(target.settings.layout, target.size.width, target.size.height, target.cellCount, k);
        const std::string file = iconThemeFile(target.outputs.iconThemePath, target.size,
                                               manifest.names.cells[std::size_t(k)], target.settings.state);
        const imaging::WriteResult result = imaging::encodeFile(
            imaging::crop(finished, place.x, place.y, place.width, place.height), file, png.format);
        if (result) {
            manifest.themeFiles.push_back(file);
        } else {
            unwritten.push_back({file, result.reason()});
        }
    }
}

// The strip as a BMP beside it, for a resource script, when it is in another format: its name, or
// nothing when it was not written.
std::optional<std::string> writeBitmapCopy(const imaging::Raster& strip, const KitTarget& target,
                                           const std::string& stripName,
                                           std::vector<session::UnwrittenFile>& unwritten) {
    StripSettings bmp = target.settings;
    bmp.format = imaging::ImageFormat::Bmp;
    const std::string name = withExtension(stripName, ".bmp");
    // The copy never takes the place of a picture the list is made of.
    if (const std::optional<FileIdentity> identity = identityOf(name)) {
        if (const auto found = target.pictures.find(*identity); found != target.pictures.end()) {
            unwritten.push_back({name, "is the picture file of the item " + found->second +
                                           ", so the BMP strip for the resource script is not written"});
            return std::nullopt;
        }
    }
    const imaging::WriteResult result =
        imaging::encodeFile(finishStrip(strip, bmp), name, bmp.format, stripLayout(bmp));
    if (!result) {
        unwritten.push_back({name, result.reason()});
        return std::nullopt;
    }
    return name;
}

std::string& bitmapOfState(ManifestStrip& strip, CellState state) {
    switch (state) {
    case CellState::Disabled:
        return strip.disabledBitmapFile;
    case CellState::Hot:
        return strip.hotBitmapFile;
    case CellState::Normal:
        break;
    }
    return strip.bitmapFile;
}

// What a cell file is written by: where the strip goes, its settings and the list's own pictures.
struct CellTarget {
    const model::PathParts& strip;
    const StripSettings& settings;
    const std::map<FileIdentity, std::string>& pictures;
};

// Finishes the cell's transparency and adds its file to the batch; a cell that cannot be written is
// passed over with its cause, the item still counting.
void writeCellFile(const model::ImageItem& item, FittedCell& cell, const CellTarget& target,
                   imaging::FileReplacementBatch& cellFiles, std::vector<std::string>& added,
                   std::vector<session::UnwrittenFile>& unwritten) {
    const std::optional<std::string> name = cellFileName(target.strip, item.id);
    if (!name) {
        unwritten.push_back(
            {target.strip.drive + target.strip.directory + cellFileTitle(item.id) + target.strip.extension,
             nameTooLongCause});
        return;
    }
    // A cell never takes the place of a picture the list is made of; that cell is passed over.
    if (const std::optional<FileIdentity> identity = identityOf(*name)) {
        if (const auto found = target.pictures.find(*identity); found != target.pictures.end()) {
            unwritten.push_back({*name, "is the picture file of the item " + found->second +
                                            ", so the cell of " + item.id + " is passed over"});
            return;
        }
    }
    finishCellTransparency(cell, target.settings.transparent, target.settings.background,
                           imaging::keepsTransparency(target.settings.format));
    const std::optional<std::vector<std::uint8_t>> bytes =
        imaging::encodePicture(cell.image, target.settings.format);
    const imaging::WriteResult written = bytes ? cellFiles.add(*name, bytes->data(), bytes->size())
                                               : imaging::WriteResult(imaging::WriteResult::notEncodable);
    if (written) {
        added.push_back(*name);
    } else {
        unwritten.push_back({*name, written.reason()});
    }
}

} // namespace

int composeStrip(session::WorkingSet& workingSet, session::OptionControls& controls,
                 session::UserDialogs& dialogs, const std::string& target, bool writeCellFiles,
                 const ToolbarOutputs& outputs, MissingPicture missing,
                 std::vector<std::size_t>* withoutPicture) {
    session::StripOptions& options = workingSet.options;
    // A rejected option has beeped and taken the focus; nothing is written with a value the user
    // has not got to correct.
    if (!readStripOptions(controls, dialogs, options)) {
        return 0;
    }

    const std::vector<model::ImageItem>& items = workingSet.list.items();
    const auto checkedCount =
        std::count_if(items.begin(), items.end(), [](const model::ImageItem& item) { return item.checked; });
    if (checkedCount == 0) {
        showError(dialogs, noItemText, session::MessageIcon::Information);
        return 0;
    }
    const imaging::ImageFormat format = model::formatFromPath(target);
    if (format == imaging::ImageFormat::None) {
        showError(dialogs, unknownFormatText, session::MessageIcon::Information);
        return 0;
    }
    const model::PathParts targetParts = model::splitPath(target);
    StripSettings settings =
        stripSettings(options, controls.backgroundColour(), controls.interpolationIndex(), format);
    settings.layout = outputs.layout;

    // No sizes asked for: the one size the options give, under the target's own name.
    std::vector<std::optional<CellSize>> sizes;
    for (const CellSize& size : outputs.sizes) {
        sizes.emplace_back(size);
    }
    if (sizes.empty()) {
        sizes.emplace_back(std::nullopt);
    }
    const auto sizeSettings = [&settings](const std::optional<CellSize>& size) {
        StripSettings sized = settings;
        if (size) {
            sized.fit.width = size->width;
            sized.fit.height = size->height;
        }
        return sized;
    };
    const std::vector<CellState> states = statesOf(outputs);
    // What was not written, told once the work is over, on the caller's thread.
    std::vector<session::UnwrittenFile> unwritten;
    // A strip the format cannot hold is refused before any item is copied, which may decode it. Of
    // several sizes only those it cannot hold are left out, each strip named with the reason.
    std::vector<std::optional<CellSize>> writable;
    std::vector<CellSize> writableSizes;
    std::size_t refusedStrips = 0;
    for (const std::optional<CellSize>& size : sizes) {
        const std::optional<std::string> refusal =
            stripSizeRefusal(sizeSettings(size), std::uint64_t(checkedCount));
        if (!refusal) {
            writable.push_back(size);
            if (size) {
                writableSizes.push_back(*size);
            }
            continue;
        }
        for (const CellState state : states) {
            const std::optional<std::string> name =
                size || state != CellState::Normal ? stripFileName(targetParts, size, state) : target;
            unwritten.push_back({name.value_or(target), *refusal});
            ++refusedStrips;
        }
    }
    if (writable.empty()) {
        dialogs.filesNotWritten(unwritten);
        showError(dialogs, withCause(failedText, unwritten.front()), session::MessageIcon::Error);
        return 0;
    }
    // Each strip counts its cells twice: once as they are composed, once as the strip is encoded.
    const int total = 2 * int(checkedCount) * int(writable.size() * states.size());
    ToolbarManifest manifest;
    manifest.layout = outputs.layout;
    manifest.grid = gridOf(outputs.layout, std::uint64_t(checkedCount));
    std::vector<std::string> ids;
    for (const model::ImageItem& item : items) {
        if (item.checked) {
            ids.push_back(item.id);
        }
    }
    manifest.names = manifestNames(namePrefix(outputs, target), ids, writableSizes, states);
    manifest.idBase = outputs.idBase;
    if (const std::optional<KitRefusal> refusal =
            kitRefusal(manifest, outputs, CellSize{settings.fit.width, settings.fit.height})) {
        showError(dialogs, "Could not write " + refusal->path + ": " + refusal->cause + "!",
                  session::MessageIcon::Error);
        return 0;
    }
    // Why the export failed, once it has.
    std::optional<session::UnwrittenFile> failure;
    const std::map<FileIdentity, std::string> pictures = writeCellFiles || !outputs.resourcePath.empty()
                                                             ? itemPictures(items)
                                                             : std::map<FileIdentity, std::string>{};
    bool cancelled = false;
    bool stoppedAtMissing = false;
    dialogs.runTask("Exporting the strip ...", [&](session::TaskProgress& progress) {
        int done = 0;
        // Cell files are flushed to disk together once all are written, not one by one.
        imaging::FileReplacementBatch cellFiles;
        // Several sizes asked for: each is drawn from its best source.
        const std::vector<std::vector<CellSize>> frames =
            outputs.sizes.empty() ? std::vector<std::vector<CellSize>>{} : frameSizes(items);
        const auto composeEverySize = [&] {
            for (const std::optional<CellSize>& size : writable) {
                const std::optional<std::vector<model::ImageItem>> sizedItems =
                    size ? itemsForSize(items, frames, *size) : std::nullopt;
                const std::vector<model::ImageItem>& sizeItems = sizedItems ? *sizedItems : items;
                StripSettings sized = sizeSettings(size);
                const model::PathParts cellParts = size ? cellFolderParts(targetParts, *size) : targetParts;
                if (writeCellFiles && size) {
                    // A folder that cannot be made leaves its cell files unwritten, as any cell file.
                    std::error_code ignored;
                    std::filesystem::create_directory(cellParts.drive + cellParts.directory, ignored);
                }
                ManifestStrip written;
                written.cell = CellSize{sized.fit.width, sized.fit.height};
                for (const CellState state : states) {
                    sized.state = state;
                    const std::optional<std::string> name =
                        size || state != CellState::Normal ? stripFileName(targetParts, size, state) : target;
                    const CellSink writeCell = [&](const model::ImageItem& item, FittedCell& cell) {
                        // Once cancelled no further cell file is written; those written stay.
                        if (writeCellFiles && state == CellState::Normal && !progress.cancelled()) {
                            writeCellFile(item, cell, {cellParts, sized, pictures}, cellFiles,
                                          manifest.cellFiles, unwritten);
                        }
                        progress.step(++done, total);
                    };
                    ComposedStrip composed = composeCheckedItems(sizeItems, sized, writeCell, missing);
                    if (withoutPicture != nullptr) {
                        *withoutPicture = composed.withoutPicture;
                    }
                    cancelled = progress.cancelled();
                    stoppedAtMissing = missing == MissingPicture::Stop && !composed.withoutPicture.empty();
                    if (cancelled || stoppedAtMissing) {
                        return;
                    }
                    if (!name || !composed.strip || composed.composed == 0) {
                        const std::string cause = !name             ? nameTooLongCause
                                                  : !composed.strip ? noStripCause
                                                                    : noPictureCause;
                        failure = session::UnwrittenFile{name.value_or(target), cause};
                        unwritten.push_back(*failure);
                        return;
                    }
                    written.width = std::uint64_t(composed.strip->width());
                    written.height = std::uint64_t(composed.strip->height());
                    const KitTarget kit{outputs, sized, written.cell, int(checkedCount), pictures};
                    if (!outputs.iconThemePath.empty()) {
                        writeThemeIcons(*composed.strip, kit, manifest, unwritten);
                    }
                    if (!outputs.resourcePath.empty()) {
                        const std::optional<std::string> bitmap =
                            format == imaging::ImageFormat::Bmp
                                ? name
                                : writeBitmapCopy(*composed.strip, kit, *name, unwritten);
                        if (!bitmap) {
                            failure = unwritten.back();
                            return;
                        }
                        bitmapOfState(written, state) = *bitmap;
                    }
                    const int encodingFrom = done;
                    const std::optional<std::vector<std::uint8_t>> bytes = imaging::encodePicture(
                        finishStrip(std::move(*composed.strip), sized), format, stripLayout(sized),
                        [&](std::size_t part, std::size_t whole) {
                            progress.step(encodingFrom + int(std::uint64_t(checkedCount) * part / whole),
                                          total);
                            return !progress.cancelled();
                        });
                    done = encodingFrom + int(checkedCount);
                    progress.step(done, total);
                    // Nothing is written once cancelled, however far the encoding got.
                    cancelled = progress.cancelled();
                    if (cancelled) {
                        return;
                    }
                    const imaging::WriteResult result =
                        bytes ? imaging::replaceFileContent(*name, bytes->data(), bytes->size())
                              : imaging::WriteResult(imaging::WriteResult::notEncodable);
                    if (!result) {
                        failure = session::UnwrittenFile{*name, result.reason()};
                        unwritten.push_back(*failure);
                        return;
                    }
                    fileOfState(written, state) = *name;
                }
                written.cells = manifestCells(sizeItems, sized, int(checkedCount));
                manifest.strips.push_back(std::move(written));
            }
        };
        composeEverySize();
        for (const imaging::FileReplacementBatch::Outcome& notPlaced : cellFiles.commit()) {
            unwritten.push_back({notPlaced.path, notPlaced.result.reason()});
            std::erase(manifest.cellFiles, notPlaced.path);
        }
    });
    dialogs.filesNotWritten(unwritten);
    // A cancelled export writes nothing more and says nothing more; nor does one stopped at an item
    // without a picture, whose caller tells why.
    if (cancelled || stoppedAtMissing) {
        return 0;
    }
    if (failure) {
        showError(dialogs, withCause(failedText, *failure), session::MessageIcon::Error);
        return 0;
    }
    dialogs.chosenFileWritten(target);
    if (const std::optional<session::UnwrittenFile> notWritten = writeManifests(manifest, outputs)) {
        showError(dialogs, "Could not write " + notWritten->path + ": " + notWritten->cause,
                  session::MessageIcon::Error);
        return 0;
    }
    if (refusedStrips != 0) {
        // The sizes written stand; the window names those left out, a run without a window has been
        // told of each already.
        std::string text = sizesNotWrittenText;
        for (std::size_t i = 0; i < refusedStrips; ++i) {
            text += "\n" + unwritten[i].path + ": " + unwritten[i].cause;
        }
        dialogs.showMessage(text, session::informationCaption, session::MessageIcon::Warning);
    }
    if (dialogs.showMessage(openQuestion, session::informationCaption, session::MessageIcon::Information,
                            session::MessageButtons::YesNo) != session::MessageAnswer::Yes) {
        return 0;
    }
    dialogs.openWithDefaultApplication(manifest.strips.front().file);
    return 1;
}

} // namespace glyphmason::exporting
