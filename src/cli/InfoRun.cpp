/*
 * Prints one line per item to standard output, either as tab-separated fields or as a JSON object.
 * The first source decides the path: a workspace has its items listed from the file with their
 * effects, while pictures are first added to a working set and then listed with their frame
 * counts. Progress is finished before the first result in both cases.
 */
#include "cli/EffectText.h"
#include "cli/ExitStatus.h"
#include "cli/InfoFields.h"
#include "cli/Sources.h"
#include "cli/Subcommands.h"

#include <algorithm>

namespace glyphmason::cli {

namespace {

void printItem(std::ostream& out, const model::ImageItem& item, bool json) {
    if (json) {
        out << "{\"id\":" << jsonString(item.id) << ",\"path\":" << jsonString(item.path)
            << ",\"description\":" << jsonString(item.description) << ",\"frame\":" << item.frame
            << ",\"effects\":" << jsonString(describeEffects(item.effects)) << "}\n";
        return;
    }
    out << escapedField(item.id) << '\t' << escapedField(item.path) << '\t' << escapedField(item.description)
        << "\tframe " << item.frame << '\t' << escapedField(describeEffects(item.effects)) << '\n';
}

// Reads through item.image, so the caller must check hasValidImage() first, as runInfo does.
void printPicture(std::ostream& out, const model::ImageItem& item, bool json) {
    // Formats without frames report none; such a file holds one picture.
    const int frames = std::max(1, item.image->frameCount());
    if (json) {
        out << "{\"id\":" << jsonString(item.id) << ",\"path\":" << jsonString(item.path)
            << ",\"description\":" << jsonString(item.description) << ",\"frames\":" << frames << "}\n";
        return;
    }
    out << escapedField(item.id) << '\t' << escapedField(item.path) << '\t' << escapedField(item.description)
        << '\t' << frames << (frames == 1 ? " frame" : " frames") << '\n';
}

} // namespace

int runInfo(const CommandLine& command, Console& console) {
    session::WorkingSet workingSet;
    // Only the first source is tested, and in the workspace case later ones are not read.
    if (isWorkspacePath(command.sources.front())) {
        if (!loadWorkspaceFile(command.sources.front(), WorkspaceUse::ItemsOnly, workingSet, console)) {
            return exitFailure;
        }
        // On a terminal that shows both streams, an open progress line would otherwise run into
        // the first result.
        console.progress().finish();
        for (const auto& item : workingSet.list.items()) {
            printItem(console.out(), item, command.json);
        }
        return exitSuccess;
    }
    // Every picture that can be read is described, whatever the others do.
    const bool allAdded = addPictures(command.sources, workingSet, console);
    console.progress().finish();
    for (const auto& item : workingSet.list.items()) {
        // Items without a valid image have no frame count to print, so they are skipped.
        if (item.hasValidImage()) {
            printPicture(console.out(), item, command.json);
        }
    }
    // One picture that could not be added makes the run a failure, even though the others were
    // printed.
    return allAdded ? exitSuccess : exitFailure;
}

} // namespace glyphmason::cli
