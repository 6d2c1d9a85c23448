/*
 * Builds the sample workspace data that tests compare against, and carries it between memory,
 * bytes and disk. One side gives fixed file images written as hex text, the other fills a working
 * set with matching records. The encode and decode helpers run a working set through the workspace
 * codec by way of a BitStream, so a test can check either direction against the fixed bytes. Setup
 * steps that fail while filling or encoding throw, which ends the test at once, whereas decode
 * hands its status back for the test to judge.
 */
#include "support/WorkspaceTestData.h"

#include "workspace/BitStream.h"
#include "workspace/WorkspaceCodec.h"
#include "workspace/WorkspaceFile.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace glyphmason::workspace::testdata {

// Tokens are split at white space, so line breaks and double blanks do not matter, and empty text
// gives no bytes. A token that does not start as a hex number makes std::stoul throw.
Bytes hex(const std::string& text) {
    Bytes bytes;
    std::istringstream in(text);
    std::string pair;
    while (in >> pair) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
    }
    return bytes;
}

Bytes emptyWorkspaceFile() {
    return hex("02 00 00 00 25 22 ac 00 46 20 00 00 00 00 00 00 00 00 00 00 00 00");
}

Bytes twoRecordWorkspaceFile() {
    return hex(
        "02 00 00 00 25 22 ac 00 46 20 10 00 00 08 14 00 00 01 04 01 08 00 00 02 00 00 00 00 03 00 00 00 "
        "43 00 00 00 00 00 00 00 40 00 00 3d e8 00 00 00 00 00 00 00 00 00 40 00 00 3e 6c 03 00 00 00 05 "
        "00 00 00 77 60 00 00 00 00");
}

model::Effect makeEffect(model::EffectKind kind, std::vector<model::EffectParameter> parameters,
                         std::int32_t id) {
    model::Effect effect;
    effect.kind = kind;
    effect.parameters = std::move(parameters);
    effect.id = id;
    return effect;
}

model::ImageItem makeItem(const std::string& id, const std::string& path,
                          std::vector<model::Effect> effects) {
    model::ImageItem item(true, id, path, nullptr);
    item.effects = std::move(effects);
    return item;
}

// Appends to whatever the set already holds, so pass an empty one to match
// twoRecordWorkspaceFile().
void fillTwoRecordSet(session::WorkingSet& workingSet) {
    if (workingSet.list.appendItem(makeItem("AB", "C", {makeEffect(model::EffectKind::Negative, {}, 7)})) ==
        -1) {
        throw std::runtime_error("the item cannot be appended");
    }
    workingSet.histories.undo.push_back(
        makeEffect(model::EffectKind::ShiftRgb, {std::int32_t{10}, std::int32_t{-20}, std::int32_t{0}}, 9));
}

Bytes encode(const session::WorkingSet& workingSet) {
    BitStream stream;
    if (writeWorkspace(stream, workingSet) != SaveStatus::Success) {
        throw std::runtime_error("the working set cannot be written");
    }
    return stream.bytes();
}

LoadStatus decode(const Bytes& bytes, session::WorkingSet& workingSet) {
    BitStream stream;
    // The stream takes its length in bits: the 22 bytes of the empty workspace file become 176.
    stream.setContent(bytes.data(), static_cast<std::int32_t>(bytes.size() * 8));
    return readWorkspace(stream, workingSet);
}

void writeFileBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty vector, not as an error.
Bytes readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace glyphmason::workspace::testdata
