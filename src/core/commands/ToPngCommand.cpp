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
std::string pngName(const model::PathParts& source, const imaging::Raster& picture,
                    std::optional<int> frame) {
    std::string name = source.drive + source.directory + std::to_string(picture.width()) + "-" +
                       std::to_string(picture.height());
    if (frame) {
        name += "_" + std::to_string(*frame);
    }
    return name + "-" + source.title + ".png";
}

void writePng(imaging::Raster& picture, const model::PathParts& source, std::optional<int> frame,
              session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    const std::string name = pngName(source, picture, frame);
    if (!exporting::fitsPathBuffer(name)) {
        dialogs.fileNotWritten(name, exporting::nameTooLongCause);
        return;
    }
    // There is a picture, so the key is always given.
    static_cast<void>(
        exporting::applyTransparencyKey(&picture, false, dialogs, workingSet.effectDefaults.shiftColour2));
    // A file that cannot be written is skipped without a message, like one that cannot be read.
    const imaging::WriteResult written = imaging::encodeFile(picture, name, imaging::ImageFormat::Png);
    if (!written) {
        dialogs.fileNotWritten(name, written.reason());
    }
}

void convertFile(const std::string& path, session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    const imaging::ImageFormat format = model::formatFromPath(path);
    std::optional<imaging::Raster> first = imaging::decodeFile(path, format);
    if (!first || !first->isValid()) {
        return;
    }
    const model::PathParts source = model::splitPath(path);
    const int frameCount = first->frameCount();
    if (frameCount < 2) {
        writePng(*first, source, std::nullopt, workingSet, dialogs);
        return;
    }
    first.reset();
    for (int frame = 0; frame < frameCount; ++frame) {
        std::optional<imaging::Raster> picture = imaging::decodeFile(path, format, frame);
        if (picture && picture->isValid()) {
            writePng(*picture, source, frame, workingSet, dialogs);
        }
    }
}

} // namespace

void toPngCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    const session::WaitCursor waitCursor(dialogs);
    for (const model::ImageItem& item : workingSet.list.items()) {
        convertFile(item.path, workingSet, dialogs);
    }
}

} // namespace glyphmason::commands
