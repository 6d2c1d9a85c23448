/*
 * Turns the outcome of a save or load into the text for the user; an empty string tells the caller
 * to show nothing.
 */
#include "workspace/WorkspaceStatus.h"

namespace glyphmason::workspace {

std::string messageFor(SaveStatus status) {
    switch (status) {
    case SaveStatus::Success:
        return "Save workspace successfully!";
    case SaveStatus::ItemFailed:
        return "Save workspace failed (01)!";
    case SaveStatus::RedoFailed:
        return "Save workspace failed (02)!";
    case SaveStatus::UndoFailed:
        return "Save workspace failed (03)!";
    case SaveStatus::NotWritten:
        break;
    }
    return {};
}

// The numbers are separate from those of a save: ItemFailed is 04 here but 01 there.
std::string messageFor(LoadStatus status) {
    switch (status) {
    case LoadStatus::Success:
        return "Load workspace successfully!";
    case LoadStatus::BadMagicLength:
        return "Load workspace failed (01)!";
    case LoadStatus::BadMagic:
        return "Load workspace failed (02)!";
    case LoadStatus::BadVersion:
        return "Load workspace failed (03)!";
    case LoadStatus::ItemFailed:
        return "Load workspace failed (04)!";
    case LoadStatus::HistoryFailed:
    case LoadStatus::NotRead:
    case LoadStatus::Cancelled:
        break;
    }
    // HistoryFailed ends here too, although readWorkspace has by then replaced the working set.
    return {};
}

} // namespace glyphmason::workspace
