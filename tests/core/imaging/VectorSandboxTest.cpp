/*
 * Decodes vector pictures through the sandboxed helper and checks that costly or damaged ones end
 * within their limits and with the right cause, while a good one comes out as it does when drawn
 * in this process. The budget tests put a budget in place, start the clock, decode, and then ask
 * lastDecodeProblem, which has to happen before another decode. Other tests damage single header
 * fields of a working metafile, or hand malformed requests straight to answerVectorRequest without
 * going through a file.
 */
#include "imaging/VectorSandbox.h"
#include "imaging/Codec.h"
#include "imaging/DecodeProblem.h"
#include "imaging/EnhancedMetafile.h"
#include "imaging/SvgRendering.h"
#include "imaging/VectorPicture.h"
#include "sandbox/Message.h"
#include "support/BudgetsInForce.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"
#include "support/VectorFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace glyphmason::imaging {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What a budget may be overrun by: the helper's start and the kill after the deadline, slower in a
// sanitizer's build.
constexpr auto overrun = 4s;

std::string hostile(const std::string& name) {
    return std::string(GLYPHMASON_HOSTILE_FILES) + "/" + name;
}

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a caller opens the path to decode it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Stores the value in little-endian order, as metafiles do: 400000 is 0x00061A80 and becomes 80 1A
// 06 00. The four bytes must already exist in the vector, since nothing is appended.
void put32(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// The quarters metafile with `copies` more rectangle records before its end-of-file record.
std::vector<unsigned char> metafileOfManyRecords(std::uint32_t copies) {
    std::vector<unsigned char> file = glyphmason::testing::quartersEmf();
    constexpr std::size_t endRecordBytes = 20;
    constexpr std::size_t rectangleBytes = 24;
    // The record copied is the one that ends where the 20-byte end record begins, that is bytes
    // size - 44 up to size - 20. It is copied out first because the insertion below would
    // invalidate iterators into the file.
    const std::vector<unsigned char> rectangle(file.end() - endRecordBytes - rectangleBytes,
                                               file.end() - endRecordBytes);
    std::vector<unsigned char> many;
    many.reserve(std::size_t(copies) * rectangleBytes);
    for (std::uint32_t i = 0; i < copies; ++i) {
        many.insert(many.end(), rectangle.begin(), rectangle.end());
    }
    // One insertion of the whole block moves the end record once; inserting record by record would
    // move it for each copy. For 400000 copies the block is 400000 * 24 = 9.6 million bytes.
    file.insert(file.end() - endRecordBytes, many.begin(), many.end());
    // The header states the file's length at byte 48 and its number of records at byte 52. Both
    // have to follow the growth, or the file would contradict itself and could be refused for that
    // instead of running out of time.
    put32(file, 48, std::uint32_t(file.size()));
    put32(file, 52, 10 + copies);
    return file;
}

struct HostileCase {
    const char* name;
    const char* file;
    ImageFormat format;
};

// Each of these ran from 15 s to past 200 s in librsvg at the default budget of 5 s.
const HostileCase slowDocuments[] = {
    {"Turbulence", "turbulence.svg", ImageFormat::Svg},
    {"ThirtyBlurs", "blurs.svg", ImageFormat::Svg},
    {"LongText", "long-text.svg", ImageFormat::Svg},
    {"ReferencesOfText", "references-text.svg", ImageFormat::Svg},
};

class SlowDocument : public ::testing::TestWithParam<HostileCase> {};

TEST_P(SlowDocument, EndsAtTheTimeBudgetWithItsCause) {
    // The named object lives until the test ends, so it spans the decode below.
    const glyphmason::testing::BudgetsInForce budget(glyphmason::testing::withDecodeTime(1s));
    const auto start = Clock::now();

    const std::optional<Raster> picture = decodeFile(hostile(GetParam().file), GetParam().format);

    const auto took = Clock::now() - start;
    EXPECT_FALSE(picture.has_value());
    EXPECT_EQ(lastDecodeProblem(), DecodeProblem::OverTimeBudget);
    // The bound is 1 s + 4 s = 5 s, well under the 15 s that the quickest of these documents took,
    // so passing it means the work was cut off and did not simply finish.
    EXPECT_LT(took, 1s + overrun);
}

INSTANTIATE_TEST_SUITE_P(Hostile, SlowDocument, ::testing::ValuesIn(slowDocuments),
                         glyphmason::testing::caseName);

TEST(VectorSandbox, ADocumentThatGrowsPastTheMemoryLimitEndsWithThatCause) {
    // Twenty full-size filter results held at once: 5 GiB, past the helper's address space.
    const glyphmason::testing::BudgetsInForce budget(glyphmason::testing::withDecodeTime(30s));
    // The time budget is generous here so that memory runs out first. The cause and the final
    // check against the same 30 s together show that the deadline was not what ended it.
    const auto start = Clock::now();

    const std::optional<Raster> picture = decodeFile(hostile("memory.svg"), ImageFormat::Svg);

    EXPECT_FALSE(picture.has_value());
    EXPECT_EQ(lastDecodeProblem(), DecodeProblem::OutOfMemory);
    EXPECT_LT(Clock::now() - start, 30s);
}

TEST(VectorSandbox, AMetafileOfManyRecordsEndsAtTheTimeBudget) {
    const glyphmason::testing::TempDir folder;
    const std::string path = folder.file("many.emf");
    // The large file is built and written before the budget and the clock start, so its cost does
    // not count against the 500 ms.
    writeFile(path, metafileOfManyRecords(400000));
    const glyphmason::testing::BudgetsInForce budget(glyphmason::testing::withDecodeTime(500ms));
    const auto start = Clock::now();

    const std::optional<Raster> picture = decodeFile(path, ImageFormat::Wmf);

    EXPECT_FALSE(picture.has_value());
    EXPECT_EQ(lastDecodeProblem(), DecodeProblem::OverTimeBudget);
    EXPECT_LT(Clock::now() - start, 500ms + overrun);
}

TEST(VectorSandbox, DrawsTheSamePixelsAsTheRendererInThisProcess) {
    const std::string svg = glyphmason::testing::quartersSvg();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(svg.data());
    const std::optional<VectorPicture> sandboxed = VectorPicture::fromSvg(bytes, svg.size());
    const std::optional<SvgDocument> here = readSvgHere(bytes, svg.size());
    ASSERT_TRUE(sandboxed.has_value());
    ASSERT_TRUE(here.has_value());
    EXPECT_EQ(sandboxed->document().width, here->width);
    EXPECT_EQ(sandboxed->document().height, here->height);
    // The natural size, a size that scales it up and one that squeezes it.
    for (const auto& [width, height] : {std::pair{16, 16}, std::pair{48, 48}, std::pair{7, 30}}) {
        const std::optional<Raster> fromHelper = sandboxed->render(width, height);
        const std::optional<Raster> fromHere = renderSvgHere(*here, width, height);
        ASSERT_TRUE(fromHelper.has_value());
        ASSERT_TRUE(fromHere.has_value());
        EXPECT_EQ(fromHelper->bitsPerPixel(), fromHere->bitsPerPixel());
        // Whole buffers are compared without a tolerance: the way through the helper may not
        // change a single byte of pixels or alpha.
        EXPECT_EQ(fromHelper->pixels(), fromHere->pixels()) << width << " x " << height;
        EXPECT_EQ(fromHelper->alpha(), fromHere->alpha()) << width << " x " << height;
    }
}

TEST(VectorSandbox, AWindowsMetafileIsDecodedInTheHelper) {
    // Not a metafile ImageMagick can read: the helper answers with the cause and ends, and the next
    // document is drawn by a new helper.
    const std::vector<unsigned char> damaged(64, 0xd7);
    EXPECT_FALSE(decodeBytes(damaged.data(), damaged.size(), ImageFormat::Wmf).has_value());
    EXPECT_EQ(lastDecodeProblem(), DecodeProblem::NotDecodable);
    const std::vector<unsigned char> metafile = glyphmason::testing::quartersEmf();
    EXPECT_TRUE(decodeBytes(metafile.data(), metafile.size(), ImageFormat::Wmf).has_value());
}

// Both fields are byte offsets into the file where put32 writes a value. They come in pairs
// because a length and an offset decide together whether a range fits: 0x80000000 two-byte
// characters make 2^32 bytes, which wraps to 0 in 32 bits and would seem to fit.
struct DamagedHeader {
    const char* name;
    std::size_t field;
    std::size_t secondField;
    std::uint32_t value;
    std::uint32_t secondValue;
};

// Offsets and counts of the header that libemf2svg follows without looking at the file's length.
const DamagedHeader damagedHeaders[] = {
    {"DescriptionPastTheHeader", 60, 64, 16, 100000},
    {"DescriptionOverTheHeaderEnd", 60, 64, 200, 88},
    {"DescriptionInsideTheFixedFields", 60, 64, 2, 8},
    {"DescriptionLengthThatWrapsAround", 60, 64, 0x80000000u, 88},
    {"PixelFormatPastTheHeader", 88, 92, 40, 100000},
};

class EnhancedMetafileHeader : public ::testing::TestWithParam<DamagedHeader> {};

TEST_P(EnhancedMetafileHeader, ADamagedOneIsNoEnhancedMetafile) {
    std::vector<unsigned char> file = glyphmason::testing::quartersEmf();
    // The untouched file is accepted first, so the refusal below can come from nothing but the two
    // changed fields.
    ASSERT_TRUE(isEnhancedMetafile(file.data(), file.size()));
    put32(file, GetParam().field, GetParam().value);
    put32(file, GetParam().secondField, GetParam().secondValue);

    EXPECT_FALSE(isEnhancedMetafile(file.data(), file.size()));
    // The decoder is asked as well as the header check: the damaged file must end as NotDecodable
    // there, not as some other cause.
    EXPECT_FALSE(decodeBytes(file.data(), file.size(), ImageFormat::Wmf).has_value());
    EXPECT_EQ(lastDecodeProblem(), DecodeProblem::NotDecodable);
}

INSTANTIATE_TEST_SUITE_P(Fields, EnhancedMetafileHeader, ::testing::ValuesIn(damagedHeaders),
                         glyphmason::testing::caseName);

TEST(VectorSandbox, TheHelperAnswersARequestItCannotReadAsNotDecodable) {
    sandbox::MessageWriter render;
    render.putByte(2);
    render.putInt(1 << 20);
    render.putInt(1000);
    render.putReal(16);
    render.putReal(16);
    // A document longer than the message that holds it.
    render.putInt(1 << 30);
    // The requests run from no bytes at all to a message that is well formed up to its last
    // length, which claims 2^30 bytes with none following.
    std::vector<std::vector<std::uint8_t>> requests = {{}, {9}, {1, 0, 0}, render.bytes()};
    for (const std::vector<std::uint8_t>& request : requests) {
        const sandbox::Answer answer = answerVectorRequest(request);
        // The reply is exactly one byte, the cause; its size is asserted first because the next
        // line reads that byte.
        ASSERT_EQ(answer.reply.size(), 1u);
        EXPECT_EQ(answer.reply[0], std::uint8_t(DecodeProblem::NotDecodable));
        EXPECT_TRUE(answer.last);
    }
}

} // namespace
} // namespace glyphmason::imaging
