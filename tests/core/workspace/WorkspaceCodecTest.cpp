/*
 * Pins down the workspace file format bit by bit, from single effect and item records up to whole
 * files, and checks what a decoded file does to a working set. The record tests write into a
 * BitStream, read the same stream back and compare values, lengths and cursor positions. The
 * whole-file tests compare with fixed files from the test data, then cut them or flip chosen bits
 * to see which status comes back and what the target set still holds. Fields are not byte aligned,
 * so offsets are sums of field lengths, and changing one field's length shifts the numbers after
 * it.
 */
#include "workspace/WorkspaceCodec.h"

#include "imaging/Codec.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"
#include "support/WorkspaceTestData.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>

namespace glyphmason::workspace {
namespace {

using model::Effect;
using model::EffectKind;
using model::EffectParameter;
using model::ImageItem;
using namespace testdata;

// The actual side may be a parsed ItemRecord or an item of a list, as both have these fields. The
// picture is not compared, so tests that care about it check it themselves.
template <typename Item> void expectSameItem(const Item& actual, const ImageItem& expected) {
    EXPECT_EQ(actual.checked, expected.checked);
    EXPECT_EQ(actual.id, expected.id);
    EXPECT_EQ(actual.description, expected.description);
    EXPECT_EQ(actual.path, expected.path);
    EXPECT_EQ(actual.frame, expected.frame);
    EXPECT_EQ(actual.effects, expected.effects);
}

// The checks here are EXPECT because the ASSERT macros return without a value and so do not
// compile in a function that returns one.
ItemRecord roundTripItem(const ImageItem& item) {
    BitStream stream;
    EXPECT_TRUE(writeItemRecord(stream, item));
    ItemRecord back;
    EXPECT_TRUE(readItemRecord(stream, back));
    // A cursor short of the end would mean that the reader takes fewer bits than the writer puts
    // down, and everything after the item in a whole file would then be read from the wrong place.
    EXPECT_EQ(stream.readCursor(), stream.bitLength());
    return back;
}

TEST(WorkspaceFile, EmptyWorkingSetIsTheTwentyTwoByteFile) {
    session::WorkingSet workingSet;
    BitStream stream;
    ASSERT_EQ(writeWorkspace(stream, workingSet), SaveStatus::Success);
    // The header up to and including N takes 108 bits, and the R and U counts 33 bits each: 108 +
    // 33 + 33 = 174. Rounded up to whole bytes that is 22, with two bits of padding.
    EXPECT_EQ(stream.bitLength(), 174);
    EXPECT_EQ(stream.bytes(), emptyWorkspaceFile());

    session::WorkingSet loaded;
    // The target starts with an item, a selection and an undo record, so the checks below show
    // that loading an empty file clears them instead of adding to them.
    fillTwoRecordSet(loaded);
    loaded.list.selectAll();
    EXPECT_EQ(decode(emptyWorkspaceFile(), loaded), LoadStatus::Success);
    EXPECT_EQ(loaded.list.itemCount(), 0);
    EXPECT_TRUE(loaded.list.selection().empty());
    EXPECT_TRUE(loaded.histories.undo.empty());
    EXPECT_TRUE(loaded.histories.redo.empty());
}

TEST(WorkspaceFile, OneItemAndAnUndoRecordIsTheSeventyThreeByteFile) {
    session::WorkingSet workingSet;
    fillTwoRecordSet(workingSet);
    BitStream stream;
    ASSERT_EQ(writeWorkspace(stream, workingSet), SaveStatus::Success);
    // The header is 108 bits, the item 284, the two history counts 66 and the undo record 124,
    // which makes 582. The file needs 73 bytes, or 584 bits.
    EXPECT_EQ(stream.bitLength(), 582);
    EXPECT_EQ(stream.bytes(), twoRecordWorkspaceFile());

    session::WorkingSet loaded;
    ASSERT_EQ(decode(twoRecordWorkspaceFile(), loaded), LoadStatus::Success);
    ASSERT_EQ(loaded.list.itemCount(), 1);
    expectSameItem(loaded.list.items()[0], workingSet.list.items()[0]);
    // An item that comes back without a picture does not spoil the load: the status above is still
    // Success.
    EXPECT_FALSE(loaded.list.items()[0].image);
    EXPECT_TRUE(loaded.histories.redo.empty());
    EXPECT_EQ(loaded.histories.undo, workingSet.histories.undo);
}

TEST(WorkspaceFile, ParsesIntoPlainRecordsBeforeAnyPictureIsLoaded) {
    const auto file = twoRecordWorkspaceFile();
    BitStream stream;
    // The length is given in bits. A file only has whole bytes, so this is 584, two more than the
    // records use.
    stream.setContent(file.data(), static_cast<std::int32_t>(file.size() * 8));
    WorkspaceRecords records;
    // A leftover redo record, so that the empty redo list below proves that the reader clears what
    // the caller's records held before.
    records.redo.push_back(makeEffect(EffectKind::GrayScale, {}, 1));

    ASSERT_EQ(readWorkspaceRecords(stream, records), LoadStatus::Success);

    session::WorkingSet expected;
    fillTwoRecordSet(expected);
    ASSERT_EQ(records.items.size(), 1u);
    expectSameItem(records.items[0], expected.list.items()[0]);
    EXPECT_TRUE(records.redo.empty());
    EXPECT_EQ(records.undo, expected.histories.undo);
    EXPECT_EQ(stream.readCursor(), 582) << "the undo record ends the file; the rest is padding";
}

TEST(WorkspaceFile, EffectsCreatedAfterALoadTakeIdsAboveTheLoadedOnes) {
    session::WorkingSet workingSet;
    // The counter starts below the loaded ids and has to be raised past the highest of them,
    // wherever it sits: a new effect with id 7 or 9 would clash with a loaded one.
    workingSet.effectIds.setValue(5);
    ASSERT_EQ(decode(twoRecordWorkspaceFile(), workingSet), LoadStatus::Success);
    EXPECT_EQ(workingSet.effectIds.next(), 10); // above the undo record's 9 and the item's 7

    session::WorkingSet later;
    // A counter that is already above the loaded ids stays where it is. Lowering it to 9 would
    // hand out ids a second time.
    later.effectIds.setValue(1000);
    ASSERT_EQ(decode(twoRecordWorkspaceFile(), later), LoadStatus::Success);
    EXPECT_EQ(later.effectIds.next(), 1001);

    // Ids of effects inside a failing record were never loaded and do not count.
    auto truncated = twoRecordWorkspaceFile();
    // 60 bytes are 480 bits, past the undo count that ends at 458 but short of the undo record's
    // end at 582. The item with effect 7 is complete by then, so the counter goes from 5 to 7 and
    // the next id is 8.
    truncated.resize(60);
    session::WorkingSet partial;
    partial.effectIds.setValue(5);
    ASSERT_EQ(decode(truncated, partial), LoadStatus::HistoryFailed);
    EXPECT_EQ(partial.effectIds.next(), 8);
}

struct EffectCase {
    const char* name;
    Effect effect;
    int bits; // the record's length in the stream
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// EffectCase. It makes a failing parameter show up by its name.
void PrintTo(const EffectCase& c, std::ostream* out) {
    *out << c.name;
}

// The instantiation prefix makes these tests the suite Kinds/EffectRecords, which keeps them apart
// from the plain TEST cases of the same name below.
class EffectRecords : public ::testing::TestWithParam<EffectCase> {};

TEST_P(EffectRecords, RoundTripEveryKind) {
    const auto& effect = GetParam().effect;
    BitStream stream;
    ASSERT_TRUE(writeEffectRecord(stream, effect));
    // The length is checked as well as the round trip: a writer and a reader that changed together
    // would still agree with each other, but no longer with files saved earlier.
    EXPECT_EQ(stream.bitLength(), GetParam().bits);
    Effect back;
    ASSERT_TRUE(readEffectRecord(stream, back));
    EXPECT_EQ(back, effect);
    EXPECT_EQ(stream.readCursor(), stream.bitLength());

    // Every shorter stream makes the record fail.
    for (int bits = 0; bits < GetParam().bits; ++bits) {
        // As the length is in bits, the cut can fall inside a field and not just between two
        // fields or bytes.
        BitStream cut;
        cut.setContent(stream.buffer().data(), bits);
        Effect partial;
        EXPECT_FALSE(readEffectRecord(cut, partial)) << bits;
    }
}

// Record lengths: id 7 as CU32 is 8 bits, a kind below 16 as CU8 5 bits, P as CI32 33 bits; then the
// parameters: a float 32 bits, a non-negative CI32 33 bits, a CU8 below 16 5 bits and 9 bits above.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EffectRecords,
    ::testing::Values(
        EffectCase{"None", makeEffect(EffectKind::None, {}, 7), 46},
        EffectCase{"GrayScale", makeEffect(EffectKind::GrayScale, {}, 7), 46},
        EffectCase{"VerticalMirror", makeEffect(EffectKind::VerticalMirror, {}, 7), 46},
        EffectCase{"HorizontalMirror", makeEffect(EffectKind::HorizontalMirror, {}, 7), 46},
        EffectCase{"Negative", makeEffect(EffectKind::Negative, {}, 7), 46},
        EffectCase{"Rotate", makeEffect(EffectKind::Rotate, {-37.5f}, 7), 46 + 32},
        EffectCase{
            "ShiftRgb",
            makeEffect(EffectKind::ShiftRgb, {std::int32_t{300}, std::int32_t{-1}, std::int32_t{0}}, 7),
            46 + 33 + 8 + 33},
        EffectCase{"Colorize",
                   makeEffect(EffectKind::Colorize, {std::uint8_t{85}, std::uint8_t{15}, 0.25f}, 7),
                   46 + 9 + 5 + 32},
        EffectCase{"Light", makeEffect(EffectKind::Light, {std::int32_t{20}, std::int32_t{-100}}, 7),
                   46 + 33 + 12},
        EffectCase{"UsedFrame", makeEffect(EffectKind::UsedFrame, {std::int32_t{3}}, 7), 46 + 33},
        EffectCase{"NegativeId", makeEffect(EffectKind::Negative, {}, -5), 5 + 33 + 33}),
    glyphmason::testing::caseName);

TEST(EffectRecords, AreWrittenFieldByField) {
    BitStream stream;
    ASSERT_TRUE(writeEffectRecord(stream, makeEffect(EffectKind::Rotate, {90.0f}, 300)));
    std::uint32_t id = 0;
    std::uint8_t kind = 0;
    std::int32_t count = 0;
    std::uint32_t angle = 0;
    // The && chain fixes the order of the reads and stops at the first failure. No type is stored
    // with a parameter: the kind alone decides how its bits are read, here as a raw 32-bit float.
    ASSERT_TRUE(stream.readCompressedU32(id) && stream.readCompressedU8(kind) &&
                stream.readCompressedI32(count) && stream.readRaw32(angle));
    EXPECT_EQ(id, 300u);
    EXPECT_EQ(kind, 5);
    EXPECT_EQ(count, 1);
    // Comparing bit patterns shows that the float is stored as it is, without rounding or
    // conversion.
    EXPECT_EQ(angle, std::bit_cast<std::uint32_t>(90.0f));
}

TEST(EffectRecords, WritesRefuseWhatTheReaderWouldRefuse) {
    // In turn: an unknown kind, a missing parameter, an integer where Rotate holds a float, and a
    // parameter on a kind that takes none. Writing any of them would give a file that cannot be
    // loaded again, or one whose value is misread.
    for (const auto& effect :
         {makeEffect(static_cast<EffectKind>(10), {}, 1), makeEffect(EffectKind::Rotate, {}, 1),
          makeEffect(EffectKind::Rotate, {std::int32_t{90}}, 1),
          makeEffect(EffectKind::Negative, {0.5f}, 1)}) {
        BitStream stream;
        EXPECT_FALSE(writeEffectRecord(stream, effect));
    }
}

TEST(EffectRecords, ReadsRefuseUnknownKindsAndWrongCounts) {
    struct Stored {
        std::uint8_t kind;
        std::int32_t count;
    };
    // Kinds 10 and 255 are unknown. The others are known kinds with a count they do not take: kind
    // 4, Negative, claims one parameter, kind 5, Rotate, claims none, and the last count is
    // negative.
    for (const auto& stored :
         {Stored{10, 0}, Stored{255, 0}, Stored{4, 1}, Stored{5, 0}, Stored{6, 2}, Stored{9, -1}}) {
        BitStream stream;
        stream.writeCompressedU32(1);
        stream.writeCompressedU8(stored.kind);
        stream.writeCompressedI32(stored.count);
        // Four spare integers follow the count, so the refusal comes from the kind or the count
        // and not from the stream running out.
        for (int i = 0; i < 4; ++i) {
            stream.writeCompressedI32(0);
        }
        Effect effect;
        EXPECT_FALSE(readEffectRecord(stream, effect)) << int(stored.kind) << " " << stored.count;
    }
}

TEST(ItemRecords, RoundTripTextsFrameAndEffects) {
    // The id mixes accented letters with a character that needs two UTF-16 code units. The path
    // also ends in a name with a lone 0xE9 byte, which is not valid UTF-8 and must still come back
    // unchanged, or the file could no longer be found.
    auto item = makeItem("CMD_\xc3\x89T\xc3\x89 \xf0\x9f\x99\x82", "/pictures/caf\xc3\xa9/a\xe9.png",
                         {makeEffect(EffectKind::UsedFrame, {std::int32_t{2}}, 11),
                          makeEffect(EffectKind::Light, {std::int32_t{-5}, std::int32_t{40}}, 12)});
    item.checked = false;
    item.frame = 2;
    item.description = "16 X 16, 32BPP, Transparent";
    expectSameItem(roundTripItem(item), item);
}

TEST(ItemRecords, TextsAreUtf16LittleEndianWithOneZeroByte) {
    // 200 characters give B = 401: 2 x 200 bytes of code units and the zero byte.
    const std::string path = "/" + std::string(193, 'p') + "/\xc3\xa9.png";
    const auto item = makeItem("\xe2\x82\xac", path);
    BitStream stream;
    ASSERT_TRUE(writeItemRecord(stream, item));

    bool checked = false;
    std::int32_t idBytes = 0;
    Bytes id(7, 0xee);
    ASSERT_TRUE(stream.readBit(checked) && stream.readCompressedI32(idBytes));
    EXPECT_TRUE(checked);
    EXPECT_EQ(idBytes, 3);
    // The euro sign is U+20AC, stored low byte first as ac 20 and followed by the zero byte. That
    // gives the length 2 x 1 + 1 = 3 read above.
    ASSERT_TRUE(stream.readBytes(id.data(), 3));
    EXPECT_EQ(Bytes(id.begin(), id.begin() + 3), hex("ac 20 00"));
    std::int32_t descriptionBytes = 0;
    std::uint8_t zero = 0xff;
    ASSERT_TRUE(stream.readCompressedI32(descriptionBytes) && stream.readBytes(&zero, 1));
    // An empty text still has its zero byte, so its stored length is 1 and not 0.
    EXPECT_EQ(descriptionBytes, 1);
    EXPECT_EQ(zero, 0);
    std::int32_t pathBytes = 0;
    ASSERT_TRUE(stream.readCompressedI32(pathBytes));
    EXPECT_EQ(pathBytes, 401);

    expectSameItem(roundTripItem(item), item);
}

TEST(ItemRecords, TextsHoldAtMost259CodeUnits) {
    const std::string emoji = "\xf0\x9f\x99\x82"; // two code units
    std::string longEmoji;
    for (int i = 0; i < 130; ++i) {
        longEmoji += emoji;
    }
    struct Case {
        std::string text;
        bool fits;
    };
    // The limit counts UTF-16 code units, not characters or UTF-8 bytes. Dropping one emoji with
    // substr(4) leaves 129 x 2 = 258 units, which fit although they take 516 bytes in UTF-8, while
    // all 130 make 260 units and do not.
    for (const auto& c : {Case{std::string(259, 'x'), true}, Case{std::string(260, 'x'), false},
                          Case{longEmoji.substr(4), true}, Case{longEmoji, false}}) {
        // Each text field takes its turn with the long text while the other two stay short, which
        // shows that the limit holds for id, description and path alike.
        for (int field = 0; field < 3; ++field) {
            auto item = makeItem("ID", "P");
            (field == 0 ? item.id : field == 1 ? item.description : item.path) = c.text;
            BitStream stream;
            EXPECT_EQ(writeItemRecord(stream, item), c.fits) << c.text.size() << " field " << field;
            if (c.fits) {
                expectSameItem(roundTripItem(item), item);
            }
        }
    }
}

TEST(ItemRecords, ReadRefusesByteCountsOutsideTheBuffer) {
    struct Case {
        std::int32_t byteCount;
        bool accepted;
    };
    // 519 is 2 x 259 + 1, the longest text the writer accepts, and 520 is the first count refused.
    // The writer's own counts are odd because of the zero byte, but the reader takes 0 and 2 as
    // well.
    for (const auto& c : {Case{-1, false}, Case{520, false}, Case{0x7fffffff, false}, Case{519, true},
                          Case{2, true}, Case{0, true}}) {
        BitStream stream;
        stream.writeBit(true);
        stream.writeCompressedI32(c.byteCount);
        // Refused counts get no text behind them: -1 would turn into a huge size here, and
        // 0x7fffffff would ask for two gigabytes.
        if (c.accepted) {
            const Bytes text(static_cast<std::size_t>(c.byteCount), 'a');
            stream.writeBytes(text.data(), c.byteCount);
        }
        for (int i = 0; i < 2; ++i) { // description and path
            stream.writeCompressedI32(1);
            const std::uint8_t zero = 0;
            stream.writeBytes(&zero, 1);
        }
        // The last two integers are the frame and the number of effects, both 0, which complete
        // the record.
        stream.writeCompressedI32(0);
        stream.writeCompressedI32(0);
        ItemRecord item;
        EXPECT_EQ(readItemRecord(stream, item), c.accepted) << c.byteCount;
        // For 519 bytes that makes 259 pairs of 3 bytes and one stray byte: 259 x 3 + 1 = 778. For
        // 2 bytes it is 3, and for 0 the id is empty.
        if (c.accepted) {
            // Pairs of 'a' are U+6161 (3 bytes of UTF-8); the stray byte of an odd count meets the
            // buffer's zero and is 'a'.
            EXPECT_EQ(item.id.size(), static_cast<std::size_t>(c.byteCount / 2 * 3 + c.byteCount % 2));
        }
    }
}

TEST(ItemRecords, AFailingEffectEmptiesTheEffectsAndFailsTheItem) {
    const auto negative = [](std::int32_t id) { return makeEffect(EffectKind::Negative, {}, id); };
    // The shorter record serves as a ruler. Effects come last, and the counts 1 and 2 both take 33
    // bits, so its length is the bit at which the second effect starts in the longer record.
    BitStream oneEffect;
    ASSERT_TRUE(writeItemRecord(oneEffect, makeItem("ID", "P", {negative(1)})));
    BitStream twoEffects;
    ASSERT_TRUE(writeItemRecord(twoEffects, makeItem("ID", "P", {negative(1), negative(2)})));
    // The second record's kind follows its 8-bit id; its nibble's top bit turns kind 4 into 12.
    const int kindBit = oneEffect.bitLength() + 8 + 1;
    auto bytes = twoEffects.bytes();
    // Bits are numbered from the top of each byte, so the mask is 0x80 shifted right by the place
    // within the byte: bit 10 is 0x20 of byte 1.
    bytes[static_cast<std::size_t>(kindBit / 8)] ^= static_cast<std::uint8_t>(0x80 >> (kindBit % 8));
    BitStream stream;
    stream.setContent(bytes.data(), twoEffects.bitLength());

    ItemRecord item;
    EXPECT_FALSE(readItemRecord(stream, item));
    // The first effect was read without error and is dropped all the same, so no item is left with
    // part of its effects.
    EXPECT_TRUE(item.effects.empty());
}

TEST(ItemRecords, LoadedItemsAreRebuiltFromTheirFilesOrKeepTheStoredDescription) {
    testing::TempDir dir;
    const auto picture = dir.file("dot.bmp");
    auto item = makeItem("CMD_DOT", picture, {makeEffect(EffectKind::Negative, {}, 3)});
    item.description = "stored text";
    session::WorkingSet workingSet;
    ASSERT_EQ(workingSet.list.appendItem(item), 0);
    // The set is encoded before the picture exists, and the same bytes are decoded twice below,
    // once with the picture in place and once without it.
    const auto file = encode(workingSet);

    auto raster = imaging::Raster::create(4, 3, 24);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            raster.setPixel(x, y, imaging::Rgb{10, 20, 30});
        }
    }
    ASSERT_TRUE(imaging::encodeFile(raster, picture, imaging::ImageFormat::Bmp));

    session::WorkingSet withPicture;
    ASSERT_EQ(decode(file, withPicture), LoadStatus::Success);
    ASSERT_EQ(withPicture.list.itemCount(), 1);
    const auto& loaded = withPicture.list.items()[0];
    ASSERT_TRUE(loaded.hasValidImage());
    EXPECT_EQ(loaded.image->width(), 4);
    EXPECT_EQ(loaded.image->height(), 3);
    // The stored Negative effect is applied while loading: 255 - 10 = 245, 255 - 20 = 235 and 255
    // - 30 = 225.
    EXPECT_EQ(loaded.image->pixel(2, 1), (imaging::Rgb{245, 235, 225}));
    // With a picture at hand the description is made anew from it, and "stored text" is replaced.
    EXPECT_EQ(loaded.description, "4 X 3, 24BPP");

    std::filesystem::remove(picture);
    session::WorkingSet without;
    // A missing picture file is not a load error. The item stays in the list with its path and the
    // description from the workspace.
    ASSERT_EQ(decode(file, without), LoadStatus::Success);
    ASSERT_EQ(without.list.itemCount(), 1);
    EXPECT_FALSE(without.list.items()[0].hasValidImage());
    EXPECT_EQ(without.list.items()[0].description, "stored text");
    EXPECT_EQ(without.list.items()[0].path, picture);
}

TEST(WorkspaceFile, SaveFailuresNameTheirPart) {
    const auto unknown = makeEffect(static_cast<EffectKind>(10), {}, 1);
    session::WorkingSet longId;
    fillTwoRecordSet(longId);
    // The id is changed directly in the list, and its 300 code units are over the limit of 259
    // that the writer enforces.
    longId.list.items()[0].id = std::string(300, 'I');
    session::WorkingSet badItemEffect;
    ASSERT_EQ(badItemEffect.list.appendItem(makeItem("A", "B", {unknown})), 0);
    session::WorkingSet badRedo;
    fillTwoRecordSet(badRedo);
    badRedo.histories.redo.push_back(unknown);
    session::WorkingSet badUndo;
    fillTwoRecordSet(badUndo);
    badUndo.histories.undo.push_back(unknown);

    struct Case {
        const session::WorkingSet* workingSet;
        SaveStatus status;
    };
    // Each set is broken in one part only, so the status has to name that part.
    for (const auto& c : {Case{&longId, SaveStatus::ItemFailed}, Case{&badItemEffect, SaveStatus::ItemFailed},
                          Case{&badRedo, SaveStatus::RedoFailed}, Case{&badUndo, SaveStatus::UndoFailed}}) {
        BitStream stream;
        EXPECT_EQ(writeWorkspace(stream, *c.workingSet), c.status);
    }
}

TEST(WorkspaceFile, HeaderFailuresLeaveTheWorkingSetAsItWas) {
    const auto valid = twoRecordWorkspaceFile();
    auto magicLength = valid; // CI32 5 instead of 4
    // A CI32 of this size is a 0 bit and then four bytes, lowest first. 5 therefore begins 0 0000
    // 0101, which puts 0x02 into byte 0 and the final 1 at the top of byte 1.
    magicLength[0] = 0x02;
    magicLength[1] = 0x80;
    auto otherLetters = valid; // "JEY": byte 5 carries the Y's low bit
    otherLetters[5] ^= 0x80;
    auto noTerminator = valid; // the zero byte becomes 1: bit 64 is the low bit of byte 8's top
    noTerminator[8] ^= 0x80;
    auto version = valid; // second version 2 instead of 1: 1 0010
    version[9] ^= 0x30;

    struct Case {
        const char* name;
        Bytes file;
        LoadStatus status;
    };
    for (const auto& c : {Case{"length", magicLength, LoadStatus::BadMagicLength},
                          Case{"letters", otherLetters, LoadStatus::BadMagic},
                          Case{"terminator", noTerminator, LoadStatus::BadMagic},
                          Case{"version", version, LoadStatus::BadVersion}}) {
        session::WorkingSet workingSet;
        fillTwoRecordSet(workingSet);
        // The set gets a redo record and a selection too, so that the checks cover everything a
        // load could replace. These failures must be found before the first change to the set.
        workingSet.histories.redo = workingSet.histories.undo;
        workingSet.list.selectAll();
        EXPECT_EQ(decode(c.file, workingSet), c.status) << c.name;
        ASSERT_EQ(workingSet.list.itemCount(), 1) << c.name;
        EXPECT_EQ(workingSet.list.items()[0].id, "AB") << c.name;
        EXPECT_EQ(workingSet.list.selection().size(), 1u) << c.name;
        EXPECT_EQ(workingSet.histories.undo.size(), 1u) << c.name;
        EXPECT_EQ(workingSet.histories.redo.size(), 1u) << c.name;
    }
}

TEST(WorkspaceFile, ATruncatedSecondItemLeavesTheWorkingSetAsItWas) {
    session::WorkingSet workingSet;
    ASSERT_EQ(workingSet.list.appendItem(makeItem("FIRST", "/nowhere/first.png")), 0);
    ASSERT_EQ(workingSet.list.appendItem(makeItem("SECOND", "/nowhere/second.png")), 1);
    workingSet.histories.undo.push_back(makeEffect(EffectKind::Negative, {}, 4));
    const auto file = encode(workingSet);

    BitStream firstOnly;
    ASSERT_TRUE(writeItemRecord(firstOnly, workingSet.list.items()[0]));
    // header 108 bits + the first item + 20 bits into the second
    const auto cutBits = 108 + firstOnly.bitLength() + 20;
    // Whole bytes round the cut down by up to 7 bits, so it falls 13 to 20 bits into the second
    // item. That is inside the length of its id, which follows the checked bit and takes 33 bits.
    Bytes cut(file.begin(), file.begin() + cutBits / 8);

    session::WorkingSet loaded;
    ASSERT_EQ(loaded.list.appendItem(makeItem("HELD", "/nowhere/held.png")), 0);
    loaded.histories.redo.push_back(makeEffect(EffectKind::GrayScale, {}, 8));
    // The first item was complete, but items are taken over all together or not at all: "HELD" and
    // its redo record stay, and neither "FIRST" nor the file's history gets in.
    EXPECT_EQ(decode(cut, loaded), LoadStatus::ItemFailed);
    ASSERT_EQ(loaded.list.itemCount(), 1);
    EXPECT_EQ(loaded.list.items()[0].id, "HELD");
    EXPECT_TRUE(loaded.histories.undo.empty());
    ASSERT_EQ(loaded.histories.redo.size(), 1u);
    EXPECT_EQ(loaded.histories.redo[0].id, 8);
}

TEST(WorkspaceFile, AFailingHistoryRecordEmptiesThatHistory) {
    session::WorkingSet original;
    fillTwoRecordSet(original);
    original.histories.redo.push_back(makeEffect(EffectKind::GrayScale, {}, 5));

    // Records of 46 bits: the redo record after the header, the item and R; the undo record after it
    // and U. A record's kind follows its 8-bit id; a 0 as the kind's first bit makes it 8 bits: 16 or more.
    BitStream item;
    ASSERT_TRUE(writeItemRecord(item, original.list.items()[0]));
    const int redoStart = 108 + item.bitLength() + 33;
    const int undoStart = redoStart + 46 + 33;
    // Each call encodes the set afresh, so only the one bit differs from a good file.
    const auto withBadKind = [&original](int recordStart) {
        auto file = encode(original);
        const int bit = recordStart + 8;
        file[static_cast<std::size_t>(bit / 8)] ^= static_cast<std::uint8_t>(0x80 >> (bit % 8));
        return file;
    };

    session::WorkingSet badRedo;
    EXPECT_EQ(decode(withBadKind(redoStart), badRedo), LoadStatus::HistoryFailed);
    EXPECT_EQ(badRedo.list.itemCount(), 1);
    EXPECT_TRUE(badRedo.histories.redo.empty());
    // The file does hold a good undo record behind the bad redo record. Reading stops at the
    // failure, so the undo history stays empty too, while the item is kept.
    EXPECT_TRUE(badRedo.histories.undo.empty());

    session::WorkingSet badUndo;
    EXPECT_EQ(decode(withBadKind(undoStart), badUndo), LoadStatus::HistoryFailed);
    EXPECT_EQ(badUndo.list.itemCount(), 1);
    // The redo history comes first in the file, so it is already complete when the undo record
    // fails, and it is kept.
    EXPECT_EQ(badUndo.histories.redo, original.histories.redo);
    EXPECT_TRUE(badUndo.histories.undo.empty());
}

TEST(WorkspaceFile, AFileEndingAfterTheItemsLoadsThemWithEmptyHistories) {
    auto file = twoRecordWorkspaceFile();
    file.resize(49); // the item ends at bit 392
    session::WorkingSet loaded;
    // Neither history count can be read any more. Both then count as 0, which makes this a full
    // success and not HistoryFailed.
    EXPECT_EQ(decode(file, loaded), LoadStatus::Success);
    EXPECT_EQ(loaded.list.itemCount(), 1);
    EXPECT_TRUE(loaded.histories.undo.empty());
}

// Field ends in the 73-byte file, in bits: magic length 33, magic 65, versions 75, N 108, item 392,
// R 425, U 458, the undo record 582. A count that cannot be read is 0.
LoadStatus expectedForPrefix(std::size_t bytes) {
    const auto bits = bytes * 8;
    if (bits < 33) {
        return LoadStatus::BadMagicLength;
    }
    if (bits < 65) {
        return LoadStatus::BadMagic;
    }
    if (bits < 75) {
        return LoadStatus::BadVersion;
    }
    // From 75 to 107 bits N itself cannot be read and counts as 0, so prefixes of 10 to 13 bytes
    // load as an empty set. With N readable, the one item it announces must be complete.
    if (bits >= 108 && bits < 392) {
        return LoadStatus::ItemFailed;
    }
    // Prefixes of 49 to 57 bytes end before the undo count is complete, so there is no undo record
    // to miss. From 58 to 72 bytes the count says one and its record is cut off, and 73 bytes hold
    // all of it.
    if (bits < 458 || bits >= 582) {
        return LoadStatus::Success;
    }
    return LoadStatus::HistoryFailed;
}

TEST(WorkspaceRobustness, EveryPrefixLoadsWithItsMessage) {
    const auto file = twoRecordWorkspaceFile();
    for (std::size_t length = 0; length <= file.size(); ++length) {
        session::WorkingSet loaded;
        const auto status =
            decode(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length)), loaded);
        EXPECT_EQ(status, expectedForPrefix(length)) << length;
        // The item arrives with its last bit, at 49 bytes, whatever the histories do afterwards.
        // The undo record needs the full file.
        EXPECT_EQ(loaded.list.itemCount(), length * 8 >= 392 ? 1 : 0) << length;
        EXPECT_EQ(loaded.histories.undo.size(), length == file.size() ? 1u : 0u) << length;
    }
}

TEST(WorkspaceRobustness, EverySingleByteChangeLoadsConsistently) {
    const auto file = twoRecordWorkspaceFile();
    // The status serves as the index, so the array needs a slot for each value that decode returns
    // here.
    int outcomes[7] = {};
    for (std::size_t at = 0; at < file.size(); ++at) {
        // 73 positions with 255 other values each make 18,615 loads. The checks inside are ASSERT,
        // so one failure ends the test instead of repeating thousands of times.
        for (int value = 0; value < 256; ++value) {
            if (value == file[at]) {
                continue;
            }
            auto changed = file;
            changed[at] = static_cast<std::uint8_t>(value);
            session::WorkingSet loaded;
            const auto status = decode(changed, loaded);
            ++outcomes[static_cast<int>(status)];
            const bool headerFailed = status == LoadStatus::BadMagicLength ||
                                      status == LoadStatus::BadMagic || status == LoadStatus::BadVersion;
            if (headerFailed) {
                ASSERT_EQ(loaded.list.itemCount(), 0) << at << " " << value;
            }
            if (headerFailed || status == LoadStatus::ItemFailed) {
                ASSERT_TRUE(loaded.histories.undo.empty() && loaded.histories.redo.empty())
                    << at << " " << value;
            }
            // A header byte change is always caught by the header checks.
            if (at < 8) {
                ASSERT_TRUE(headerFailed) << at << " " << value;
            }
            // What loads can be saved again and gives the same file once more.
            if (status == LoadStatus::Success) {
                // The second encoding is compared with the first and not with the changed file,
                // which may differ from both in bits the loader passes over, such as the padding.
                const auto saved = encode(loaded);
                session::WorkingSet again;
                ASSERT_EQ(decode(saved, again), LoadStatus::Success);
                ASSERT_EQ(encode(again), saved);
            }
        }
    }
    // These make sure that the changes really reached all three outcomes, since the checks inside
    // the loop would also pass if every load failed early.
    EXPECT_GT(outcomes[static_cast<int>(LoadStatus::Success)], 0);
    EXPECT_GT(outcomes[static_cast<int>(LoadStatus::ItemFailed)], 0);
    EXPECT_GT(outcomes[static_cast<int>(LoadStatus::HistoryFailed)], 0);
}

} // namespace
} // namespace glyphmason::workspace
