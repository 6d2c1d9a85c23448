#pragma once

#include "model/Effect.h"
#include "model/ImageItem.h"
#include "session/WorkingSet.h"
#include "workspace/WorkspaceStatus.h"

#include <cstdint>
#include <string>
#include <vector>

namespace glyphmason::workspace::testdata {

using Bytes = std::vector<std::uint8_t>;

// "02 00 ff" -> the bytes.
Bytes hex(const std::string& text);

// The empty working set's file and the file of the working set that twoRecordSet() builds.
Bytes emptyWorkspaceFile();
Bytes twoRecordWorkspaceFile();

model::Effect makeEffect(model::EffectKind kind, std::vector<model::EffectParameter> parameters,
                         std::int32_t id);
model::ImageItem makeItem(const std::string& id, const std::string& path,
                          std::vector<model::Effect> effects = {});

// One checked item AB with path C and one negative effect of id 7; no redo records; one shift RGB undo
// record of id 9 with the shifts 10, -20 and 0.
void fillTwoRecordSet(session::WorkingSet& workingSet);

Bytes encode(const session::WorkingSet& workingSet);
LoadStatus decode(const Bytes& bytes, session::WorkingSet& workingSet);

void writeFileBytes(const std::string& path, const Bytes& bytes);
Bytes readFileBytes(const std::string& path);

} // namespace glyphmason::workspace::testdata
