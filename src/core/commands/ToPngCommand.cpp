#include "commands/ToPngCommand.h"

#include "exporting/PathBuffer.h"
#include "exporting/TransparencyKey.h"
#include "imaging/Codec.h"
#include "model/PictureFormats.h"

#include <optional>
#include <string>
#include <vector>

namespace glyphmason::commands {

namespace {

// "%s%s%lu-%lu-%s.png", or with the frame "%s%s%lu-%lu_%ld-%s.png".
// The frame is named only for a file of several frames.
std::string pngName(const model::PathParts& source, const imaging::Raster& picture) {
    std::string name = source.drive + source.directory + std::to_string(picture.width()) + "-" +
                       std::to_string(picture.height());
    if (picture.frameCount() >= 2) {
        name += "_" + std::to_string(picture.frame());
    }
    return name + "-" + source.title + ".png";
}

// What a conversion works with: the key's remembered colour and its dialogs, and where the files not
// written are gathered.
struct Conversion {
    session::WorkingSet& workingSet;
    session::UserDialogs& dialogs;
    std::vector<session::UnwrittenFile>& unwritten;
};

void writePng(imaging::Raster& picture, const model::PathParts& source, const Conversion& conversion) {
    const std::string name = pngName(source, picture);
    if (!exporting::fitsPathBuffer(name)) {
        conversion.unwritten.push_back({name, exporting::nameTooLongCause});
        return;
    }
    // There is a picture, so the key is always given.
    static_cast<void>(exporting::applyTransparencyKey(&picture, false, conversion.dialogs,
                                                      conversion.workingSet.effectDefaults.shiftColour2));
    // A file that cannot be written is skipped without a message, like one that cannot be read.
    const imaging::WriteResult written = imaging::encodeFile(picture, name, imaging::ImageFormat::Png);
    if (!written) {
        conversion.unwritten.push_back({name, written.reason()});
    }
}

void convertFile(const std::string& path, const Conversion& conversion) {
    const model::PathParts source = model::splitPath(path);
    // One decode for all frames: a file of many frames costs time in proportion to their number. A file
    // that cannot be decoded writes nothing and shows nothing.
    static_cast<void>(
        imaging::decodeAllFrames(path, model::formatFromPath(path), [&](imaging::Raster&& picture) {
            if (picture.isValid()) {
                writePng(picture, source, conversion);
            }
        }));
}

} // namespace

void toPngCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    const session::WaitCursor waitCursor(dialogs);
    if (workingSet.list.items().empty()) {
        return;
    }
    std::vector<session::UnwrittenFile> unwritten;
    const Conversion conversion{workingSet, dialogs, unwritten};
    dialogs.runTask("Converting to PNG ...", [&](session::TaskProgress& progress) {
        const std::vector<model::ImageItem>& items = workingSet.list.items();
        const int total = int(items.size());
        // Files written before a cancel stay; the rest are not written.
        for (int done = 0; done < total && !progress.cancelled(); ++done) {
            convertFile(items[std::size_t(done)].path, conversion);
            progress.step(done + 1, total);
        }
    });
    dialogs.filesNotWritten(unwritten);
}

} // namespace glyphmason::commands
