/*
 * Turns the toolbar set choice into a list of outputs and hands it to the strip composer. The
 * command runs in stages, each able to end it: size check, strip options, target chooser,
 * composing. The sizes text is parsed twice, first to report a mistake and then in outputsFor to
 * build the outputs.
 */
#include "commands/ToolbarSetCommand.h"

#include "commands/ExportCommand.h"
#include "exporting/SizeList.h"
#include "exporting/StripComposer.h"
#include "exporting/StripOptionsReader.h"
#include "model/PictureFormats.h"

namespace glyphmason::commands {

namespace {

// The extension brings its own dot, as nothing is put between title and extension: "/art/bar.png"
// with ".json" gives "/art/bar.json".
std::string besideStrip(const model::PathParts& strip, const char* extension) {
    return strip.drive + strip.directory + strip.title + extension;
}

std::string wrongSizesText(const exporting::SizeList& list) {
    if (list.repeated) {
        return "The size \"" + list.wrongEntry + "\" is given twice!";
    }
    return "Sizes are N or WxH from " + std::to_string(exporting::minCellSize) + " to " +
           std::to_string(exporting::maxCellSize) + ", separated by commas; \"" + list.wrongEntry +
           "\" is none!";
}

} // namespace

std::optional<exporting::ToolbarOutputs> outputsFor(const ToolbarSetChoice& choice,
                                                    const std::string& target) {
    exporting::ToolbarOutputs outputs;
    // Empty text is not parsed, so outputs.sizes keeps its default and the result is not nullopt.
    if (!choice.sizes.empty()) {
        const exporting::SizeList list = exporting::parseSizeList(choice.sizes);
        if (!list.valid) {
            return std::nullopt;
        }
        outputs.sizes = list.sizes;
    }
    outputs.layout = choice.layout;
    outputs.disabled = choice.disabled;
    outputs.hot = choice.hot;
    const model::PathParts strip = model::splitPath(target);
    if (choice.manifest) {
        outputs.manifestPath = besideStrip(strip, ".json");
    }
    if (choice.header) {
        outputs.headerPath = besideStrip(strip, ".h");
    }
    if (choice.resource) {
        outputs.resourcePath = besideStrip(strip, ".rc");
    }
    return outputs;
}

void toolbarSetCommand(session::WorkingSet& workingSet, session::OptionControls& controls,
                       session::UserDialogs& dialogs, const ToolbarSetChoice& choice) {
    // Checked before anything else is asked, so a typing mistake costs the user no file choice.
    // outputsFor would only give nullopt, without the entry to quote.
    if (!choice.sizes.empty()) {
        const exporting::SizeList list = exporting::parseSizeList(choice.sizes);
        if (!list.valid) {
            dialogs.showMessage(wrongSizesText(list), session::errorCaption, session::MessageIcon::Error);
            return;
        }
    }
    if (!exporting::readStripOptions(controls, dialogs, workingSet.options)) {
        return;
    }
    const std::optional<std::string> target = dialogs.chooseSaveFile(exportChooser());
    if (!target) {
        return;
    }
    // Needs the chosen target, because the companion files take their folder and title from it.
    // The test below guards the dereference; the same sizes text already passed the check above.
    const std::optional<exporting::ToolbarOutputs> outputs = outputsFor(choice, *target);
    if (outputs) {
        exporting::composeStrip(workingSet, controls, dialogs, *target, choice.cellFiles, *outputs);
    }
}

} // namespace glyphmason::commands
