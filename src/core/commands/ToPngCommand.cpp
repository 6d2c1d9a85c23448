#include "commands/ToPngCommand.h"

#include "exporting/PathBuffer.h"
#include "exporting/TransparencyKey.h"
#include "imaging/Codec.h"
#include "model/PictureFormats.h"
#include "parallel/OrderedPipeline.h"

#include <vector>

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

void writePng(imaging::Raster& picture, const model::PathParts& source, std::optional<int> frame) {
    const std::string name = pngName(source, picture, frame);
    if (!exporting::fitsPathBuffer(name)) {
        return;
    }
    // The transparency key without asking: the top-left pixel's colour. There is a picture, so the key
    // is always given.
    static_cast<void>(exporting::applyKeyColour(&picture, picture.pixel(0, 0)));
    // A file that cannot be written is skipped without a message, like one that cannot be read.
    static_cast<void>(imaging::encodeFile(picture, name, imaging::ImageFormat::Png));
}

void convertFile(const std::string& path) {
    const imaging::ImageFormat format = model::formatFromPath(path);
    std::optional<imaging::Raster> first = imaging::decodeFile(path, format);
    if (!first || !first->isValid()) {
        return;
    }
    const model::PathParts source = model::splitPath(path);
    const int frameCount = first->frameCount();
    if (frameCount < 2) {
        writePng(*first, source, std::nullopt);
        return;
    }
    first.reset();
    for (int frame = 0; frame < frameCount; ++frame) {
        std::optional<imaging::Raster> picture = imaging::decodeFile(path, format, frame);
        if (picture && picture->isValid()) {
            writePng(*picture, source, frame);
        }
    }
}

} // namespace

void toPngCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    const session::WaitCursor waitCursor(dialogs);
    const std::vector<model::ImageItem>& items = workingSet.list.items();
    // The files are converted on the jobs of the thread pool. Two items of the same file write the same
    // names with the same bytes, each through a file of its own renamed into place, so the files are
    // those that one conversion after the other would leave.
    parallel::orderedPipeline(
        items.size(),
        [&items](std::size_t i) {
            convertFile(items[i].path);
            return i;
        },
        [](std::size_t, std::size_t) {});
}

} // namespace glyphmason::commands
