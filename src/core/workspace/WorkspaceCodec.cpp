/*
 * Encodes a working set into a bit stream and decodes such a stream into plain records. The layout
 * is a header with magic and version, then the items, the redo history and the undo history, each
 * list preceded by its count. Fields carry no tags, so writers and readers must handle the same
 * fields in the same order with the same encodings. Failures travel up as false and become the
 * status that names the part concerned. A failed write leaves a partial stream behind, which the
 * caller has to discard.
 */
#include "workspace/WorkspaceCodec.h"

#include "workspace/Utf16Text.h"

#include <algorithm>
#include <array>
#include <bit>

namespace glyphmason::workspace {

namespace {

using model::Effect;
using model::EffectKind;
using model::EffectParameter;
using model::ImageItem;

constexpr std::array<std::uint8_t, 4> magic{'J', 'E', 'X', 0};
constexpr std::uint8_t versionMajor = 1;
constexpr std::uint8_t versionMinor = 1;
// Checked by both the effect writer and the effect reader, so a new kind above it is refused until
// this is raised.
constexpr std::uint32_t highestKind = 9;
// Two bytes per code unit and the single zero byte.
constexpr std::int32_t maxTextBytes = 2 * static_cast<std::int32_t>(maxTextUnits) + 1;

bool writeText(BitStream& stream, const std::string& text) {
    const auto units = utf8ToUtf16(text);
    // The limit counts UTF-16 units, so a character beyond U+FFFF counts twice. It is checked
    // before anything of this text is written.
    if (units.size() > maxTextUnits) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(2 * units.size() + 1);
    for (const char16_t unit : units) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    bytes.push_back(0);
    const auto byteCount = static_cast<std::int32_t>(bytes.size());
    // The count is in bytes and includes the final zero: "Ab" is stored as 5 followed by 41 00 62
    // 00 00.
    stream.writeCompressedI32(byteCount);
    stream.writeBytes(bytes.data(), byteCount);
    return true;
}

bool readText(BitStream& stream, std::string& text) {
    std::int32_t byteCount = 0;
    // Bounding the count first keeps readBytes inside the fixed array below.
    if (!stream.readCompressedI32(byteCount) || byteCount < 0 || byteCount > maxTextBytes) {
        return false;
    }
    // One zeroed byte more than the longest text completes the stored single zero byte to a full
    // zero unit, so the loop finds an end even for a text of maximum length.
    std::array<std::uint8_t, maxTextBytes + 1> bytes{};
    if (!stream.readBytes(bytes.data(), byteCount)) {
        return false;
    }
    std::u16string units;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const auto unit = static_cast<char16_t>(bytes[at] | (bytes[at + 1] << 8));
        // Ends the text at the first zero unit, even if the stored count goes on beyond it.
        if (unit == 0) {
            break;
        }
        units += unit;
    }
    text = utf16ToUtf8(units);
    return true;
}

// A count or header value that cannot be read counts as 0.
std::int32_t readCountOrZero(BitStream& stream) {
    std::int32_t value = 0;
    // A failing read may leave some bytes in value, so 0 is returned explicitly. A negative count
    // passes through, and the loops that use it then run zero times.
    return stream.readCompressedI32(value) ? value : 0;
}

// Each parameter type has one encoding: floats by their bit pattern, the integers compressed.
struct ParameterWriter {
    BitStream& stream;
    // Storing the bits themselves keeps a float exact, including negative zero.
    void operator()(float value) const { stream.writeRaw32(std::bit_cast<std::uint32_t>(value)); }
    void operator()(std::int32_t value) const { stream.writeCompressedI32(value); }
    void operator()(std::uint8_t value) const { stream.writeCompressedU8(value); }
};

struct ParameterReader {
    BitStream& stream;
    bool operator()(float& value) const {
        std::uint32_t bits = 0;
        const bool ok = stream.readRaw32(bits);
        value = std::bit_cast<float>(bits);
        return ok;
    }
    bool operator()(std::int32_t& value) const { return stream.readCompressedI32(value); }
    bool operator()(std::uint8_t& value) const { return stream.readCompressedU8(value); }
};

bool hasParametersOfItsKind(const Effect& effect) {
    // The file holds no parameter types; the reader derives them from the kind. Number and variant
    // alternatives must therefore both match, or the reader would decode the values differently.
    // std::equal with both end iterators also gives false for unequal lengths.
    const auto expected = model::zeroParameters(effect.kind);
    return std::equal(
        expected.begin(), expected.end(), effect.parameters.begin(), effect.parameters.end(),
        [](const EffectParameter& a, const EffectParameter& b) { return a.index() == b.index(); });
}

// Writes a count and its records; false as soon as one record fails.
template <typename Record, typename Write>
bool writeRecords(BitStream& stream, const std::vector<Record>& records, Write write) {
    // The count goes out before the records are tried, so it stays in the stream even when one of
    // them fails.
    stream.writeCompressedI32(static_cast<std::int32_t>(records.size()));
    return std::all_of(records.begin(), records.end(),
                       [&](const Record& record) { return write(stream, record); });
}

// Reads `count` effect records; on a failing record the target is left empty.
bool readEffectRecords(BitStream& stream, std::int32_t count, std::vector<Effect>& effects) {
    effects.clear();
    // The vector grows only as records decode, so a huge count in a short stream ends at the first
    // failing read instead of reserving memory for it.
    for (std::int32_t i = 0; i < count; ++i) {
        Effect effect;
        if (!readEffectRecord(stream, effect)) {
            effects.clear();
            return false;
        }
        effects.push_back(std::move(effect));
    }
    return true;
}

LoadStatus readContent(BitStream& stream, WorkspaceRecords& records) {
    // The magic's own length comes first, as writeWorkspace stores it.
    if (readCountOrZero(stream) != static_cast<std::int32_t>(magic.size())) {
        return LoadStatus::BadMagicLength;
    }
    // Missing magic bytes stay 0 and fail the comparison.
    std::array<std::uint8_t, magic.size()> stored{};
    static_cast<void>(stream.readBytes(stored.data(), static_cast<std::int32_t>(stored.size())));
    if (stored != magic) {
        return LoadStatus::BadMagic;
    }
    // A byte read that fails leaves its target untouched, so a missing version value stays 0.
    std::uint8_t major = 0;
    std::uint8_t minor = 0;
    static_cast<void>(stream.readCompressedU8(major));
    static_cast<void>(stream.readCompressedU8(minor));
    if (major != versionMajor || minor != versionMinor) {
        return LoadStatus::BadVersion;
    }
    const std::int32_t itemCount = readCountOrZero(stream);
    for (std::int32_t i = 0; i < itemCount; ++i) {
        ItemRecord item;
        if (!readItemRecord(stream, item)) {
            return LoadStatus::ItemFailed;
        }
        // Items decoded before a failing one stay in the records, so the caller must go by the
        // status.
        records.items.push_back(std::move(item));
    }
    // Redo comes before undo, as in writeWorkspace, and a failing redo list skips undo. A stream
    // that ends right before a history count gives an empty history and still succeeds.
    if (!readEffectRecords(stream, readCountOrZero(stream), records.redo) ||
        !readEffectRecords(stream, readCountOrZero(stream), records.undo)) {
        return LoadStatus::HistoryFailed;
    }
    return LoadStatus::Success;
}

} // namespace

bool writeEffectRecord(BitStream& stream, const Effect& effect) {
    const auto kind = static_cast<std::uint32_t>(effect.kind);
    // A record the reader would refuse is not written.
    if (kind > highestKind || !hasParametersOfItsKind(effect)) {
        return false;
    }
    // The unsigned form keeps small IDs short: 5 takes 8 bits here and 33 in the signed form. A
    // negative ID comes back through the cast in readEffectRecord.
    stream.writeCompressedU32(static_cast<std::uint32_t>(effect.id));
    stream.writeCompressedU8(static_cast<std::uint8_t>(kind & 0xFF));
    stream.writeCompressedI32(static_cast<std::int32_t>(effect.parameters.size()));
    for (const auto& parameter : effect.parameters) {
        std::visit(ParameterWriter{stream}, parameter);
    }
    return true;
}

bool readEffectRecord(BitStream& stream, Effect& effect) {
    std::uint32_t id = 0;
    std::uint8_t kind = 0;
    std::int32_t parameterCount = 0;
    if (!stream.readCompressedU32(id) || !stream.readCompressedU8(kind) ||
        !stream.readCompressedI32(parameterCount)) {
        return false;
    }
    effect.id = static_cast<std::int32_t>(id);
    effect.kind = static_cast<EffectKind>(kind);
    // Sets up each parameter with the type its kind calls for; the visitor below then picks the
    // decoding by that type.
    effect.parameters = model::zeroParameters(effect.kind);
    if (kind > highestKind || parameterCount != model::parameterCount(effect.kind)) {
        return false;
    }
    // Stops at the first parameter that cannot be read, leaving the effect partly filled;
    // readEffectRecords drops it.
    return std::all_of(
        effect.parameters.begin(), effect.parameters.end(),
        [&stream](EffectParameter& parameter) { return std::visit(ParameterReader{stream}, parameter); });
}

bool writeItemRecord(BitStream& stream, const ImageItem& item) {
    // A single bit, so what follows is in general not byte aligned.
    stream.writeBit(item.checked);
    if (!writeText(stream, item.id) || !writeText(stream, item.description) ||
        !writeText(stream, item.path)) {
        return false;
    }
    stream.writeCompressedI32(item.frame);
    return writeRecords(stream, item.effects, writeEffectRecord);
}

bool readItemRecord(BitStream& stream, ItemRecord& item) {
    bool checked = false;
    std::int32_t effectCount = 0;
    // The chain reads in stored order and stops at the first failure, so its operands cannot be
    // reordered.
    if (!stream.readBit(checked) || !readText(stream, item.id) || !readText(stream, item.description) ||
        !readText(stream, item.path) || !stream.readCompressedI32(item.frame) ||
        !stream.readCompressedI32(effectCount)) {
        return false;
    }
    item.checked = checked;
    return readEffectRecords(stream, effectCount, item.effects);
}

SaveStatus writeWorkspace(BitStream& stream, const session::WorkingSet& workingSet) {
    // Appends to the stream, while readWorkspaceRecords starts at bit 0, so the stream must be
    // empty on entry.
    stream.writeCompressedI32(static_cast<std::int32_t>(magic.size()));
    stream.writeBytes(magic.data(), static_cast<std::int32_t>(magic.size()));
    stream.writeCompressedU8(versionMajor);
    stream.writeCompressedU8(versionMinor);
    if (!writeRecords(stream, workingSet.list.items(), writeItemRecord)) {
        return SaveStatus::ItemFailed;
    }
    if (!writeRecords(stream, workingSet.histories.redo, writeEffectRecord)) {
        return SaveStatus::RedoFailed;
    }
    if (!writeRecords(stream, workingSet.histories.undo, writeEffectRecord)) {
        return SaveStatus::UndoFailed;
    }
    return SaveStatus::Success;
}

LoadStatus readWorkspaceRecords(BitStream& stream, WorkspaceRecords& records) {
    // Emptying the records and rewinding make a repeated read start afresh, whatever either held
    // before.
    records = {};
    stream.rewind();
    return readContent(stream, records);
}

} // namespace glyphmason::workspace
