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

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <system_error>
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

std::vector<std::string> distinctInOrder(const std::vector<std::string>& paths) {
    std::vector<std::string> distinct;
    std::set<std::string> seen;
    for (const std::string& path : paths) {
        if (seen.insert(path).second) {
            distinct.push_back(path);
        }
    }
    return distinct;
}

// The paths as the user is told them: whole, though the list may hold them relative.
std::vector<std::string> shownPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> shown;
    for (const std::string& path : paths) {
        std::error_code error;
        const std::filesystem::path whole = std::filesystem::absolute(path, error);
        shown.push_back(error ? path : whole.lexically_normal().string());
    }
    return shown;
}

std::vector<std::string> existingOf(const std::vector<std::string>& paths) {
    std::vector<std::string> existing;
    for (const std::string& path : paths) {
        std::error_code ignored;
        if (std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) {
            existing.push_back(path);
        }
    }
    return existing;
}

// A question lists this many files of a kind; the rest are counted.
constexpr std::size_t listedFiles = 8;

std::string counted(std::size_t count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

void appendListing(std::string& text, const std::vector<std::string>& paths) {
    for (std::size_t i = 0; i < paths.size() && i < listedFiles; ++i) {
        text += "\n    " + paths[i];
    }
    if (paths.size() > listedFiles) {
        text += "\n    ... and " + counted(paths.size() - listedFiles, "more", "more");
    }
}

// The folder of a path as the user reads it: without its last separator, but "/" for the root.
std::string folderOf(const std::string& path) {
    const model::PathParts parts = model::splitPath(path);
    std::string folder = parts.drive + parts.directory;
    if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) {
        folder.pop_back();
    }
    return folder;
}

} // namespace

std::string toPngQuestion(const std::vector<std::string>& files, const std::vector<std::string>& existing) {
    std::string text = "To PNG will write " + counted(files.size(), "file", "files") + ":";
    appendListing(text, files);
    if (!existing.empty()) {
        text += "\n\n" + counted(existing.size(), "of them exists", "of them exist") +
                " already and will be replaced:";
        appendListing(text, existing);
    }
    return text + "\n\nWrite " + (files.size() == 1 ? "it" : "them") + "?";
}

std::string toPngSummary(const std::vector<std::string>& written, std::size_t notWritten, int unreadable) {
    std::string text;
    if (written.empty()) {
        text = "No PNG file was written.";
    } else {
        std::vector<std::string> folders;
        folders.reserve(written.size());
        for (const std::string& path : written) {
            folders.push_back(folderOf(path));
        }
        folders = distinctInOrder(folders);
        text = "Wrote " + counted(written.size(), "PNG file", "PNG files") + " in ";
        if (folders.size() == 1) {
            text += folders.front() + ".";
        } else {
            text += counted(folders.size(), "folder", "folders") + ":";
            appendListing(text, folders);
        }
    }
    if (notWritten > 0) {
        text += "\n" + counted(notWritten, "file", "files") + " could not be written.";
    }
    if (unreadable > 0) {
        text += "\n" + counted(std::size_t(unreadable), "picture", "pictures") + " could not be read.";
    }
    return text;
}

void toPngCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    if (workingSet.list.items().empty()) {
        const session::WaitCursor waitCursor(dialogs);
        return;
    }
    // The files are made beside their targets and put in place only once the user has seen what they
    // replace; a batch not committed removes them again.
    imaging::FileReplacementBatch pngFiles;
    std::vector<std::string> prepared;
    // What was not written, told once the work is over, on the caller's thread.
    std::vector<session::UnwrittenFile> unwritten;
    int unreadable = 0;
    bool cancelled = false;
    {
        const session::WaitCursor waitCursor(dialogs);
        dialogs.runTask("Converting to PNG ...", [&](session::TaskProgress& progress) {
            const std::vector<model::ImageItem>& items = workingSet.list.items();
            const int total = int(items.size());
            // The files are made on the jobs of the thread pool and added in list order, so that of two
            // items of the same file the later one's replace the earlier's.
            parallel::orderedPipeline(
                items.size(), [&items](std::size_t i) { return convertFile(items[i].path); },
                [&](std::size_t i, const std::vector<PngFile>& files) {
                    unreadable += files.empty() ? 1 : 0;
                    for (const PngFile& file : files) {
                        if (!file.cause.empty()) {
                            unwritten.push_back({file.name, file.cause});
                            continue;
                        }
                        const imaging::WriteResult written =
                            pngFiles.add(file.name, file.bytes.data(), file.bytes.size());
                        if (written) {
                            prepared.push_back(file.name);
                        } else {
                            unwritten.push_back({file.name, written.reason()});
                        }
                    }
                    progress.step(int(i) + 1, total);
                    return !progress.cancelled();
                });
            cancelled = progress.cancelled();
        });
    }
    // A cancel comes before the user has agreed to any file: none is put in place.
    if (cancelled) {
        return;
    }
    const std::vector<std::string> targets = distinctInOrder(prepared);
    if (!targets.empty() &&
        !dialogs.confirmWriting(toPngQuestion(shownPaths(targets), shownPaths(existingOf(targets))))) {
        return;
    }
    for (const imaging::FileReplacementBatch::Outcome& notPlaced : pngFiles.commit()) {
        unwritten.push_back({notPlaced.path, notPlaced.result.reason()});
    }
    dialogs.filesNotWritten(unwritten);
    std::vector<std::string> written;
    for (const std::string& target : targets) {
        const bool failed =
            std::any_of(unwritten.begin(), unwritten.end(),
                        [&target](const session::UnwrittenFile& file) { return file.path == target; });
        if (!failed) {
            written.push_back(target);
        }
    }
    dialogs.tellWritten(toPngSummary(shownPaths(written), unwritten.size(), unreadable));
}

} // namespace glyphmason::commands
