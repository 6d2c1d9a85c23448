#include "commands/ToPngCommand.h"

#include "exporting/PathBuffer.h"
#include "exporting/TransparencyKey.h"
#include "imaging/Codec.h"
#include "model/PictureFormats.h"

#include <optional>
#include <string>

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

void writePng(imaging::Raster& picture, const model::PathParts& source, session::WorkingSet& workingSet,
              session::UserDialogs& dialogs) {
    const std::string name = pngName(source, picture);
    if (!exporting::fitsPathBuffer(name)) {
        return;
    }
    // There is a picture, so the key is always given.
    static_cast<void>(
        exporting::applyTransparencyKey(&picture, false, dialogs, workingSet.effectDefaults.shiftColour2));
    // A file that cannot be written is skipped without a message, like one that cannot be read.
    static_cast<void>(imaging::encodeFile(picture, name, imaging::ImageFormat::Png));
}

void convertFile(const std::string& path, session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    const model::PathParts source = model::splitPath(path);
    // One decode for all frames: a file of many frames costs time in proportion to their number. A file
    // that cannot be decoded writes nothing and shows nothing.
    static_cast<void>(
        imaging::decodeAllFrames(path, model::formatFromPath(path), [&](imaging::Raster&& picture) {
            if (picture.isValid()) {
                writePng(picture, source, workingSet, dialogs);
            }
        }));
}

} // namespace

void toPngCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    const session::WaitCursor waitCursor(dialogs);
    if (workingSet.list.items().empty()) {
        return;
    }
    dialogs.runTask("Converting to PNG ...", [&](session::TaskProgress& progress) {
        const std::vector<model::ImageItem>& items = workingSet.list.items();
        const int total = int(items.size());
        // Files written before a cancel stay; the rest are not written.
        for (int done = 0; done < total && !progress.cancelled(); ++done) {
            convertFile(items[std::size_t(done)].path, workingSet, dialogs);
            progress.step(done + 1, total);
        }
    });
}

} // namespace glyphmason::commands
