/*
 * Checks the bit stream from single bits up to whole files. Written bits are compared both as a
 * string of 0 and 1 and as padded bytes, then read back through the same kinds of call in the same
 * order, since the stream itself does not mark where a value starts. Further tests fix what a
 * failed read leaves behind, when the buffer grows, and that a failed file operation leaves the
 * old file or the old content in place.
 */
#include "workspace/BitStream.h"

#include "support/CaseNames.h"
#include "support/TempDir.h"
#include "support/WorkspaceTestData.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <csignal>
#include <filesystem>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>

namespace glyphmason::workspace {
namespace {

using testdata::Bytes;
using testdata::readFileBytes;
using testdata::writeFileBytes;

// The stream's bits, most significant first, in stream order.
std::string bitString(const BitStream& stream) {
    // Bit i sits in byte i / 8 under the mask 0x80 >> (i % 8): bit 10 is in byte 1 under 0x20.
    // Only bitLength bits are listed, so padding does not show.
    std::string bits;
    for (std::int32_t i = 0; i < stream.bitLength(); ++i) {
        bits += (stream.buffer()[static_cast<std::size_t>(i / 8)] & (0x80 >> (i % 8))) ? '1' : '0';
    }
    return bits;
}

// The bytes must hold at least bitCount bits; what lies beyond them is cut off.
BitStream streamOf(const Bytes& bytes, std::int32_t bitCount) {
    BitStream stream;
    stream.setContent(bytes.data(), bitCount);
    return stream;
}

// PrintTo uses these values as indexes into its name table, so both must keep the same order.
enum class Form { U8, U32, I32 };

// The value is 64 bits wide so that 0xFFFFFFFF and -300 fit the same field. The bytes are the bits
// padded with zeros to a whole byte.
struct CompressedCase {
    Form form;
    std::int64_t value;
    std::string bits;
    Bytes bytes;
};

// The form and the value, as "I32_Minus20".
void PrintTo(const CompressedCase& c, std::ostream* out) {
    // The text also becomes the test's name through PrintToStringParamName, so it must be unique
    // and hold only letters, digits and underscores.
    const char* forms[] = {"U8", "U32", "I32"};
    *out << forms[static_cast<std::size_t>(c.form)] << "_" << glyphmason::testing::numberName(c.value);
}

class CompressedForms : public ::testing::TestWithParam<CompressedCase> {};

TEST_P(CompressedForms, WriteTheTableBitsAndReadBack) {
    const auto& c = GetParam();
    BitStream stream;
    switch (c.form) {
    case Form::U8:
        stream.writeCompressedU8(static_cast<std::uint8_t>(c.value));
        break;
    case Form::U32:
        stream.writeCompressedU32(static_cast<std::uint32_t>(c.value));
        break;
    case Form::I32:
        stream.writeCompressedI32(static_cast<std::int32_t>(c.value));
        break;
    }
    EXPECT_EQ(bitString(stream), c.bits);
    EXPECT_EQ(stream.bytes(), c.bytes);

    std::int64_t read = 0;
    bool ok = false;
    if (c.form == Form::U8) {
        std::uint8_t v = 0;
        ok = stream.readCompressedU8(v);
        read = v;
    } else if (c.form == Form::U32) {
        std::uint32_t v = 0;
        ok = stream.readCompressedU32(v);
        read = v;
    } else {
        std::int32_t v = 0;
        ok = stream.readCompressedI32(v);
        read = v;
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(read, c.value);
    // The read must take exactly the bits that were written, or the next value in a stream would
    // start at the wrong place.
    EXPECT_EQ(stream.readCursor(), stream.bitLength());
}

// From the top, each upper byte that is zero shrinks to a 1 bit. The first other byte gives a 0,
// and the bytes left follow whole, low byte first: 300 is 0x12C, so 11, 0, 2C, 01. If only the low
// byte is left, one more flag tells whether its upper half drops out too: 5 becomes 111, 1, 0101.
// I32 drops FF bytes instead: -20 is FFFFFFEC, so 111, 0, EC, while 4 drops nothing and takes 33
// bits.
INSTANTIATE_TEST_SUITE_P(
    Table, CompressedForms,
    ::testing::Values(
        CompressedCase{Form::U8, 1, "10001", {0x88}}, CompressedCase{Form::U8, 16, "000010000", {0x08, 0x00}},
        CompressedCase{Form::U8, 255, "011111111", {0x7f, 0x80}},
        CompressedCase{Form::U32, 5, "11110101", {0xf5}},
        CompressedCase{Form::U32, 300, "1100010110000000001", {0xc5, 0x80, 0x20}},
        CompressedCase{
            Form::U32, 0xFFFFFFFF, std::string("0") + std::string(32, '1'), {0x7f, 0xff, 0xff, 0xff, 0x80}},
        CompressedCase{Form::I32, 4, "0000001000" + std::string(23, '0'), {0x02, 0, 0, 0, 0}},
        CompressedCase{Form::I32, 0, std::string(33, '0'), {0, 0, 0, 0, 0}},
        CompressedCase{Form::I32, -1, "11111111", {0xff}},
        CompressedCase{Form::I32, -20, "111011101100", {0xee, 0xc0}},
        CompressedCase{Form::I32, -300, "1101101010011111110", {0xda, 0x9f, 0xc0}}),
    ::testing::PrintToStringParamName());

TEST(BitStream, BitsFillEachByteFromTheTopAndCrossBytesUnaligned) {
    BitStream stream;
    stream.writeCompressedU8(1);
    const std::uint8_t ff = 0xff;
    // Five bits, 10001, are already there, so the byte is split: three of its ones complete 8f and
    // five start f8.
    stream.writeBytes(&ff, 1);
    EXPECT_EQ(stream.bitLength(), 13);
    EXPECT_EQ(bitString(stream), "1000111111111");
    EXPECT_EQ(stream.bytes(), (Bytes{0x8f, 0xf8}));

    std::uint8_t small = 0;
    std::uint8_t byte = 0;
    ASSERT_TRUE(stream.readCompressedU8(small));
    ASSERT_TRUE(stream.readBytes(&byte, 1));
    EXPECT_EQ(small, 1);
    EXPECT_EQ(byte, 0xff);
}

TEST(BitStream, WriteBitAndPartialBytesKeepThePaddingZero) {
    BitStream stream;
    stream.writeBit(true);
    stream.writeBit(false);
    stream.writeBit(true);
    const Bytes source{0xab, 0xcd, 0x05};
    stream.writeBits(source.data(), 19, true); // ab, cd, then the low 3 bits of 05
    // The low byte goes first, so 44 leads in the bit string below.
    stream.writeRaw32(0x11223344);
    EXPECT_EQ(stream.bitLength(), 3 + 19 + 32);
    EXPECT_EQ(bitString(stream), "101"
                                 "10101011"
                                 "11001101"
                                 "101"
                                 "01000100"
                                 "00110011"
                                 "00100010"
                                 "00010001");
    // 54 bits take seven bytes, which leaves two padding bits in the last.
    EXPECT_EQ(stream.bytes().back() & 0x03, 0);

    const Bytes leading{0xff};
    BitStream highBits;
    // With false the partial byte gives its high bits. The ones left over in the source must not
    // leak into the stream, as the zero bit after them shows.
    highBits.writeBits(leading.data(), 3, false);
    highBits.writeBit(false);
    EXPECT_EQ(bitString(highBits), "1110");
    EXPECT_EQ(highBits.bytes(), Bytes{0xe0});

    bool bits[3] = {};
    // Filled with 0xee so that the comparison also proves the unused upper bits of the third byte
    // are cleared.
    Bytes read(3, 0xee);
    std::uint32_t raw = 0;
    ASSERT_TRUE(stream.readBit(bits[0]) && stream.readBit(bits[1]) && stream.readBit(bits[2]));
    EXPECT_TRUE(bits[0] && !bits[1] && bits[2]);
    ASSERT_TRUE(stream.readBits(read.data(), 19, true));
    EXPECT_EQ(read, source);
    ASSERT_TRUE(stream.readRaw32(raw));
    EXPECT_EQ(raw, 0x11223344u);
}

TEST(BitStream, ReadsPastTheEndFailWithoutConsuming) {
    // The six bits are 101001.
    BitStream stream = streamOf({0xa5}, 6);
    Bytes out{0x77};
    // Seven bits are asked for and six are there: nothing is taken, not even the part that exists.
    EXPECT_FALSE(stream.readBits(out.data(), 7, true));
    EXPECT_EQ(out, Bytes{0x77});
    EXPECT_EQ(stream.readCursor(), 0);

    ASSERT_TRUE(stream.readBits(out.data(), 4, true));
    EXPECT_EQ(out, Bytes{0x0a});
    ASSERT_TRUE(stream.readBits(out.data(), 2, false));
    EXPECT_EQ(out, Bytes{0x40}); // 01, high bits, rest cleared
    bool bit = true;
    EXPECT_FALSE(stream.readBit(bit));
    EXPECT_TRUE(bit);
    // The nonzero start value shows that a failed read does not write its output.
    std::uint32_t raw = 9;
    EXPECT_FALSE(stream.readRaw32(raw));
    EXPECT_EQ(raw, 9u);
    EXPECT_EQ(stream.readCursor(), 6);

    stream.rewind();
    EXPECT_EQ(stream.readCursor(), 0);
    ASSERT_TRUE(stream.readBit(bit));
    EXPECT_TRUE(bit);
}

TEST(BitStream, CompressedReadsFromShortStreams) {
    BitStream minusOne = streamOf({0xff}, 8);
    std::int32_t value = 0;
    ASSERT_TRUE(minusOne.readCompressedI32(value));
    EXPECT_EQ(value, -1);

    // Three matching bits, then nothing: the upper bytes already decided stay written.
    BitStream cut = streamOf({0xe0}, 3);
    value = 0;
    EXPECT_FALSE(cut.readCompressedI32(value));
    // Unlike the plain reads, a compressed read that fails can already have changed its output.
    EXPECT_EQ(static_cast<std::uint32_t>(value), 0xFFFFFF00u);

    BitStream cutInsideBytes = streamOf({0x00, 0x00}, 9); // 0, then only 8 of 32 bits
    std::uint32_t unsignedValue = 0;
    EXPECT_FALSE(cutInsideBytes.readCompressedU32(unsignedValue));
    EXPECT_EQ(unsignedValue, 0u);

    BitStream cutInsideNibble = streamOf({0xf8}, 6); // 1 1 1 1, then 2 of 4 nibble bits
    unsignedValue = 0;
    // The upper bytes were decided as zero, so the value stays 0 and only the return value tells
    // of the failure.
    EXPECT_FALSE(cutInsideNibble.readCompressedU32(unsignedValue));
    EXPECT_EQ(unsignedValue, 0u);
}

TEST(BitStream, GrowsByDoublingWhenAWriteReachesANewByte) {
    BitStream stream;
    EXPECT_EQ(stream.bitCapacity(), 256);
    EXPECT_EQ(stream.buffer().size(), 32u);
    const Bytes zeros(32, 0);
    stream.writeBytes(zeros.data(), 32);
    EXPECT_EQ(stream.bitCapacity(), 256);
    EXPECT_EQ(stream.buffer().size(), 32u);
    // Exactly 256 bits still fit. Bit 257 needs a new byte, so the capacity becomes twice the new
    // length, 514 bits, which takes 65 bytes.
    stream.writeBit(true);
    EXPECT_EQ(stream.bitCapacity(), 514);
    EXPECT_EQ(stream.buffer().size(), 65u);
    // Up to 520 bits end in byte 64, which the buffer covers: the capacity just follows the length.
    for (int i = 0; i < 257; ++i) {
        stream.writeBit(false);
    }
    EXPECT_EQ(stream.bitLength(), 514);
    EXPECT_EQ(stream.bitCapacity(), 514);
    stream.writeBit(false);
    EXPECT_EQ(stream.bitCapacity(), 515);
    EXPECT_EQ(stream.buffer().size(), 65u);
    // Writing no bits is allowed and changes nothing.
    stream.writeBits(zeros.data(), 0, true);
    EXPECT_EQ(stream.bitLength(), 515);
}

TEST(BitStream, SetContentReplacesTheBits) {
    BitStream stream;
    stream.writeRaw32(0xdeadbeef);
    const Bytes content{0x12, 0x34, 0xff};
    stream.setContent(content.data(), 20);
    EXPECT_EQ(stream.bitLength(), 20);
    // Twenty bits end in the middle of the third byte, so ff is cut to f0.
    EXPECT_EQ(stream.bytes(), (Bytes{0x12, 0x34, 0xf0}));
    // A count of zero does not clear the stream: the earlier content stays.
    stream.setContent(content.data(), 0);
    EXPECT_EQ(stream.bitLength(), 20);

    const Bytes big(100, 0x5a);
    BitStream large;
    large.setContent(big.data(), 800);
    // 800 bits exceed the initial 256, so the capacity doubles the length here too. The buffer is
    // then larger than the content, and bytes() returns just the 100 bytes in use.
    EXPECT_EQ(large.bitCapacity(), 1600);
    EXPECT_EQ(large.buffer().size(), 200u);
    EXPECT_EQ(large.bytes(), big);
}

TEST(BitStreamFiles, WritesWholeBytesWithZeroPadding) {
    testing::TempDir dir;
    BitStream stream;
    for (int i = 0; i < 174; ++i) {
        stream.writeBit(true);
    }
    const auto path = dir.file("bits.jex");
    ASSERT_TRUE(stream.writeFile(path));
    const auto written = readFileBytes(path);
    // 174 bits are 21 bytes and 6 bits, so the last byte holds six ones and two zeros, fc.
    ASSERT_EQ(written.size(), 22u);
    EXPECT_EQ(written.back(), 0xfc);
    // Only the target may be in the folder: no helper file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    BitStream back;
    back.writeBit(true);
    std::uint8_t skipped = 0;
    // The failing read still takes the one bit there is, so the cursor has moved.
    ASSERT_FALSE(back.readCompressedU8(skipped));
    ASSERT_EQ(back.readCursor(), 1);
    ASSERT_TRUE(back.readFile(path));
    // The file does not keep the bit count, so the two padding bits come back as content: 22 * 8
    // is 176.
    EXPECT_EQ(back.bitLength(), 176);
    EXPECT_EQ(back.readCursor(), 0);
    EXPECT_EQ(back.bytes(), written);
}

TEST(BitStreamFiles, ReplacesAnExistingFile) {
    testing::TempDir dir;
    const auto path = dir.file("old.jex");
    writeFileBytes(path, Bytes(50, 0x11));
    BitStream stream;
    stream.writeRaw32(0x04030201);
    ASSERT_TRUE(stream.writeFile(path));
    // The old file was longer, so any remainder of its 50 bytes would show here.
    EXPECT_EQ(readFileBytes(path), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(BitStreamFiles, AFailingWriteLeavesTheOldFileAsItWas) {
    testing::TempDir dir;
    const auto path = dir.file("keep.jex");
    const Bytes old(8, 0x42);
    writeFileBytes(path, old);

    // A file size limit makes the write fail part way, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with EFBIG instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Room for the 8 old bytes but not for the 40 new ones. Only the soft limit is lowered, so it
    // can be raised again afterwards.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    BitStream stream;
    const Bytes content(40, 0x99);
    stream.writeBytes(content.data(), 40);
    // The result is kept and checked only after limit and handler are restored, so the checks
    // themselves run under normal conditions.
    const imaging::WriteResult written = stream.writeFile(path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(written.error(), EFBIG);
    EXPECT_EQ(readFileBytes(path), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(BitStreamFiles, RefusesTargetsThatCannotBeWritten) {
    testing::TempDir dir;
    BitStream stream;
    stream.writeBit(true);
    EXPECT_FALSE(stream.writeFile(dir.file("missing/folder.jex")));
    EXPECT_FALSE(stream.writeFile(dir.path().string()));
    EXPECT_FALSE(stream.writeFile(""));
    // Not even an empty file may remain from the refused attempts.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

TEST(BitStreamFiles, ReadRefusesWhatIsNotAUsableRegularFile) {
    testing::TempDir dir;
    BitStream stream;
    stream.writeRaw32(0x01020304);
    const auto before = stream.bytes();

    const auto empty = dir.file("empty.jex");
    writeFileBytes(empty, {});
    const auto fifo = dir.file("fifo.jex");
    // A plain open of a fifo for reading waits for a writer, and there is none, so the refusal
    // must come without such a wait.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto huge = dir.file("huge.jex");
    writeFileBytes(huge, {});
    // A file of exactly maxFileBytes is already refused, so the limit itself is excluded.
    std::filesystem::resize_file(huge, BitStream::maxFileBytes); // sparse: no disk used

    for (const auto& path : {dir.file("absent.jex"), empty, fifo, huge, dir.path().string()}) {
        EXPECT_FALSE(stream.readFile(path)) << path;
        EXPECT_EQ(stream.bytes(), before) << path;
    }
}

} // namespace
} // namespace glyphmason::workspace
