#include "workspace/WorkspaceStatus.h"

#include "imaging/PictureLimits.h"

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
    case LoadStatus::OverMemoryBudget:
        return "Load workspace: the pictures take more than the memory budget of " +
               imaging::memoryBudgetText() + ", so some items have no picture!";
    case LoadStatus::OutOfMemory:
        return "Load workspace failed: not enough memory!";
    case LoadStatus::HistoryFailed:
    case LoadStatus::NotRead:
    case LoadStatus::Cancelled:
        break;
    }
    return {};
}

} // namespace glyphmason::workspace
