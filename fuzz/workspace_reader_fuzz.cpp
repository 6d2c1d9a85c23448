// Feeds arbitrary bytes to the workspace reader, as a damaged or hostile .jex file would. Whatever
// loads completely must save again, and that file must load and save to the same bytes.
#include "session/WorkingSet.h"
#include "workspace/BitStream.h"
#include "workspace/WorkspaceCodec.h"
#include "workspace/WorkspaceFile.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using namespace glyphmason;

std::vector<std::uint8_t> save(const session::WorkingSet& workingSet) {
    workspace::BitStream stream;
    if (workspace::writeWorkspace(stream, workingSet) != workspace::SaveStatus::Success) {
        std::abort();
    }
    return stream.bytes();
}

workspace::LoadStatus load(const std::uint8_t* data, std::size_t size, session::WorkingSet& workingSet) {
    workspace::BitStream stream;
    stream.setContent(data, static_cast<std::int32_t>(size * 8));
    return workspace::readWorkspace(stream, workingSet);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= static_cast<std::size_t>(workspace::BitStream::maxFileBytes)) {
        return -1;
    }
    session::WorkingSet workingSet;
    if (load(data, size, workingSet) != workspace::LoadStatus::Success) {
        return 0;
    }
    const auto saved = save(workingSet);
    session::WorkingSet again;
    if (load(saved.data(), saved.size(), again) != workspace::LoadStatus::Success || save(again) != saved) {
        std::abort();
    }
    return 0;
}
