#include "commands/ToPngCommand.h"

#include "exporting/PathBuffer.h"
#include "exporting/TransparencyKey.h"
#include "imaging/Codec.h"
#include "imaging/DecodeProblem.h"
#include "imaging/FileReplacement.h"
#include "imaging/OwnEncoders.h"
#include "imaging/PictureFile.h"
#include "model/PictureFormats.h"
#include "parallel/OrderedPipeline.h"

#include <cstdint>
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

// One PNG file to write: its name and its bytes, or why it cannot be written.
struct PngFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string cause;
};

void addPng(imaging::Raster& picture, const model::PathParts& source, std::vector<PngFile>& files) {
    std::string name = pngName(source, picture);
    if (!exporting::fitsPathBuffer(name)) {
        files.push_back(PngFile{std::move(name), {}, exporting::nameTooLongCause});
        return;
    }
    // The transparency key without asking: the top-left pixel's colour. There is a picture, so the key
    // is always given; nothing of the window is touched, so this runs on any thread.
    static_cast<void>(exporting::applyKeyColour(&picture, picture.pixel(0, 0)));
    std::optional<std::vector<std::uint8_t>> bytes =
        imaging::encodeOwn(picture, imaging::ImageFormat::Png, imaging::FileLayout::Picture);
    if (!bytes) {
        files.push_back(
            PngFile{std::move(name), {}, imaging::WriteResult(imaging::WriteResult::notEncodable).reason()});
        return;
    }
    files.push_back(PngFile{std::move(name), std::move(*bytes), {}});
}

// The PNG files of one source file, decoded once for all its frames, keyed and encoded; none when it
// cannot be decoded. A frame that cannot be decoded after others were is told with its number, as the
// file it would have given is missing.
std::vector<PngFile> convertFile(const std::string& path) {
    std::vector<PngFile> files;
    const model::PathParts source = model::splitPath(path);
    int handed = 0;
    int frameCount = 0;
    const bool decoded =
        imaging::decodeAllFrames(path, model::formatFromPath(path), [&](imaging::Raster&& picture) {
            ++handed;
            frameCount = picture.frameCount();
            if (picture.isValid()) {
                addPng(picture, source, files);
            }
        });
    if (!decoded && handed > 0) {
        const imaging::DecodeProblem problem = imaging::lastDecodeProblem();
        const std::string cause = imaging::describeDecodeProblem(
            problem == imaging::DecodeProblem::None ? imaging::DecodeProblem::NotDecodable : problem,
            source.extension);
        files.push_back(PngFile{path,
                                {},
                                "frame " + std::to_string(handed) + " of " + std::to_string(frameCount) +
                                    " " + cause + ", so its PNG file is not written"});
    }
    return files;
}

} // namespace

void toPngCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    const session::WaitCursor waitCursor(dialogs);
    if (workingSet.list.items().empty()) {
        return;
    }
    // What was not written, told once the work is over, on the caller's thread.
    std::vector<session::UnwrittenFile> unwritten;
    dialogs.runTask("Converting to PNG ...", [&](session::TaskProgress& progress) {
        const std::vector<model::ImageItem>& items = workingSet.list.items();
        const int total = int(items.size());
        // The files are made on the jobs of the thread pool and written in list order, so that of two
        // items of the same file the later one's replace the earlier's; they are flushed to disk
        // together at the end, not one by one. Files written before a cancel are put in place; the
        // rest are not written.
        imaging::FileReplacementBatch pngFiles;
        parallel::orderedPipeline(
            items.size(), [&items](std::size_t i) { return convertFile(items[i].path); },
            [&](std::size_t i, const std::vector<PngFile>& files) {
                for (const PngFile& file : files) {
                    if (!file.cause.empty()) {
                        unwritten.push_back({file.name, file.cause});
                        continue;
                    }
                    const imaging::WriteResult written =
                        pngFiles.add(file.name, file.bytes.data(), file.bytes.size());
                    if (!written) {
                        unwritten.push_back({file.name, written.reason()});
                    }
                }
                progress.step(int(i) + 1, total);
                return int(i) + 1 == total || !progress.cancelled();
            });
        for (const imaging::FileReplacementBatch::Outcome& notPlaced : pngFiles.commit()) {
            unwritten.push_back({notPlaced.path, notPlaced.result.reason()});
        }
    });
    dialogs.filesNotWritten(unwritten);
}

} // namespace glyphmason::commands
