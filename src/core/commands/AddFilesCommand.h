#pragma once

#include "imaging/DecodeProblem.h"
#include "model/ImageItem.h"
#include "session/UserDialogs.h"
#include "session/WorkingSet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glyphmason::commands {

// How adding one picture file ended.
enum class AddFileStatus {
    // Added; with or without a picture, as the decode went.
    Added,
    // Missing file, or the list could not take the item.
    NotAdded,
    // The picture would bring the list's pictures past the memory budget: not added.
    OverMemoryBudget,
    // Memory ran out while decoding or adding: not added.
    OutOfMemory,
};

// A picture file decoded for adding, not yet in the list: the item with its picture (or without, as
// the decode went, `problem` telling why), or why there is none.
struct DecodedFile {
    AddFileStatus status = AddFileStatus::NotAdded;
    std::optional<model::ImageItem> item;
    imaging::DecodeProblem problem = imaging::DecodeProblem::None;
};

// Decodes the file into a new item as Add does; safe on any thread, so several files are decoded at
// once and then put into the list in order with addDecodedFile.
[[nodiscard]] DecodedFile decodePictureFile(const std::string& path);
// The bytes of the decoded picture, 0 without one.
[[nodiscard]] std::uint64_t decodedBytes(const DecodedFile& decoded);
// What the memory budget leaves beside the pictures of the list's items.
[[nodiscard]] std::uint64_t unusedPictureBudget(const session::WorkingSet& workingSet);

// Puts the decoded item into the list, applied to the window through `progress`, only while the list's
// pictures stay within the memory budget.
[[nodiscard]] AddFileStatus addDecodedFile(session::WorkingSet& workingSet, DecodedFile&& decoded,
                                           session::TaskProgress& progress);

// Adds the file as Add adds it, keeping the list's pictures within the memory budget. Afterwards
// imaging::lastDecodeProblem() tells why an added item has no picture.
[[nodiscard]] AddFileStatus addPictureFile(session::WorkingSet& workingSet, const std::string& path);

// Why a file was refused for memory, to follow its name; empty for the other outcomes.
[[nodiscard]] std::string refusalCause(AddFileStatus status);

// The Add command: the multi-selection chooser with the picture filter, then every chosen file added in
// the order the chooser gives them. A path of exporting::pathBufferLength bytes or more does not fit the
// chooser's buffer: the first of them ends the loop. A file refused for memory is reported and ends the
// loop too. Gives the number of items added.
int addFilesCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs);

// Adds the files in order as Add adds the chosen ones, for files that come without the chooser (the
// window's arguments). Those a drop passes over (no such file, a folder, no picture type) and those
// that cannot be read are refused; one message lists them with their causes, and the items added
// without a picture with why. A refusal for memory is shown and ends the loop. Gives the number of
// items added.
int addFiles(session::WorkingSet& workingSet, session::UserDialogs& dialogs,
             const std::vector<std::string>& paths);

} // namespace glyphmason::commands
