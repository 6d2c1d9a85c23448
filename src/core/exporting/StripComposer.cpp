#include "exporting/StripComposer.h"

#include "exporting/CellFileName.h"
#include "exporting/PathBuffer.h"
#include "exporting/StripComposition.h"
#include "exporting/StripOptionsReader.h"
#include "imaging/Codec.h"
#include "imaging/FileReplacement.h"
#include "imaging/FormatLimits.h"
#include "model/PictureFormats.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include <sys/stat.h>

namespace glyphmason::exporting {

namespace {

const std::string noItemText = "No item used to save to file!";
const std::string unknownFormatText = "Unknown format found!";
const std::string failedText = "Export failed!";
const std::string openQuestion = "Export successfully! Do you want open it?";

void showError(session::UserDialogs& dialogs, const std::string& text, session::MessageIcon icon) {
    dialogs.showMessage(text, session::errorCaption, icon);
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

// What a cell file is written by: where the strip goes, its settings and the list's own pictures.
struct CellTarget {
    const model::PathParts& strip;
    const StripSettings& settings;
    const std::map<FileIdentity, std::string>& pictures;
};

// Finishes the cell's transparency and adds its file to the batch; a cell that cannot be written is
// passed over with its cause, the item still counting.
void writeCellFile(const model::ImageItem& item, FittedCell& cell, const CellTarget& target,
                   imaging::FileReplacementBatch& cellFiles, std::vector<session::UnwrittenFile>& unwritten) {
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
    finishTransparency(cell.image, target.settings.transparent, target.settings.background,
                       imaging::keepsTransparency(target.settings.format));
    const std::optional<std::vector<std::uint8_t>> bytes =
        imaging::encodePicture(cell.image, target.settings.format);
    const imaging::WriteResult written = bytes ? cellFiles.add(*name, bytes->data(), bytes->size())
                                               : imaging::WriteResult(imaging::WriteResult::notEncodable);
    if (!written) {
        unwritten.push_back({*name, written.reason()});
    }
}

} // namespace

int composeStrip(session::WorkingSet& workingSet, session::OptionControls& controls,
                 session::UserDialogs& dialogs, const std::string& target, bool writeCellFiles) {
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
    const StripSettings settings =
        stripSettings(options, controls.backgroundColour(), controls.interpolationIndex(), format);
    // A strip the format cannot hold is refused before any item is copied, which may decode it.
    if (stripSizeRefusal(settings, std::uint64_t(checkedCount))) {
        showError(dialogs, failedText, session::MessageIcon::Error);
        return 0;
    }
    const std::map<FileIdentity, std::string> pictures =
        writeCellFiles ? itemPictures(items) : std::map<FileIdentity, std::string>{};
    const auto total = int(checkedCount);
    imaging::WriteResult written(imaging::WriteResult::notEncodable);
    bool composedAny = false;
    bool cancelled = false;
    // What was not written, told once the work is over, on the caller's thread.
    std::vector<session::UnwrittenFile> unwritten;
    dialogs.runTask("Exporting the strip ...", [&](session::TaskProgress& progress) {
        int done = 0;
        // Cell files are flushed to disk together once all are written, not one by one.
        imaging::FileReplacementBatch cellFiles;
        const CellSink writeCell = [&](const model::ImageItem& item, FittedCell& cell) {
            // Once cancelled no further cell file is written; those written stay.
            if (writeCellFiles && !progress.cancelled()) {
                writeCellFile(item, cell, {targetParts, settings, pictures}, cellFiles, unwritten);
            }
            progress.step(++done, total);
        };
        ComposedStrip composed = composeCheckedItems(items, settings, writeCell);
        for (const imaging::FileReplacementBatch::Outcome& failed : cellFiles.commit()) {
            unwritten.push_back({failed.path, failed.result.reason()});
        }
        cancelled = progress.cancelled();
        composedAny = composed.strip && composed.composed > 0;
        if (cancelled || !composedAny) {
            return;
        }
        written = imaging::encodeFile(finishStrip(std::move(*composed.strip), settings), target, format,
                                      stripLayout(settings));
        if (!written) {
            unwritten.push_back({target, written.reason()});
        }
    });
    dialogs.filesNotWritten(unwritten);
    // A cancelled export writes no strip and says nothing more.
    if (cancelled) {
        return 0;
    }
    if (!composedAny || !written) {
        showError(dialogs, failedText, session::MessageIcon::Error);
        return 0;
    }
    if (dialogs.showMessage(openQuestion, session::informationCaption, session::MessageIcon::Information,
                            session::MessageButtons::YesNo) != session::MessageAnswer::Yes) {
        return 0;
    }
    dialogs.openWithDefaultApplication(target);
    return 1;
}

} // namespace glyphmason::exporting
