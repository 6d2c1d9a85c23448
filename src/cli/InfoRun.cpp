#include "cli/EffectText.h"
#include "cli/ExitStatus.h"
#include "cli/Sources.h"
#include "cli/Subcommands.h"

#include <algorithm>

namespace glyphmason::cli {

namespace {

void printItem(std::ostream& out, const model::ImageItem& item) {
    out << item.id << '\t' << item.path << '\t' << item.description << "\tframe " << item.frame << '\t'
        << describeEffects(item.effects) << '\n';
}

void printPicture(std::ostream& out, const model::ImageItem& item) {
    // Formats without frames report none; such a file holds one picture.
    const int frames = std::max(1, item.image->frameCount());
    out << item.id << '\t' << item.path << '\t' << item.description << '\t' << frames
        << (frames == 1 ? " frame" : " frames") << '\n';
}

} // namespace

int runInfo(const CommandLine& command, Console& console) {
    session::WorkingSet workingSet;
    if (isWorkspacePath(command.sources.front())) {
        if (!loadWorkspaceFile(command.sources.front(), WorkspaceUse::ItemsOnly, workingSet, console)) {
            return exitFailure;
        }
        console.progress().finish();
        for (const auto& item : workingSet.list.items()) {
            printItem(console.out(), item);
        }
        return exitSuccess;
    }
    // Every picture that can be read is described, whatever the others do.
    const bool allAdded = addPictures(command.sources, workingSet, console);
    console.progress().finish();
    for (const auto& item : workingSet.list.items()) {
        if (item.hasValidImage()) {
            printPicture(console.out(), item);
        }
    }
    return allAdded ? exitSuccess : exitFailure;
}

} // namespace glyphmason::cli
