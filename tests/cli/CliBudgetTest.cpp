/*
 * Runs the command line tool's `info` on pictures and workspaces made in a temporary folder and
 * compares status, output and messages word for word. One group sets a pixel or memory budget just
 * below and at or above what the pictures need. The others check how odd characters in file names
 * are escaped, as tab-separated text and as JSON, and that a damaged metafile gives one message
 * only.
 */
#include "CliTestSupport.h"

#include "support/Pictures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphmason::cli::testing {
namespace {

using imaging::Rgb;

class CliBudget : public ::testing::Test {
protected:
    glyphmason::testing::TempDir folder;

    CliResult run(const std::vector<std::string>& arguments) { return runCli(arguments, folder.path()); }

    // 600 x 600 true colour: 1,080,000 bytes decoded, so that a budget of 1 MiB holds none and 2 MiB
    // one of them.
    void writeLarge(const std::string& name) {
        writePicture(folder.file(name), 600, 600, [](int x, int y) {
            return Rgb{std::uint8_t(x), std::uint8_t(y), 7};
        });
    }
};

TEST_F(CliBudget, APicturePastThePixelBudgetIsRefusedWithTheReason) {
    // 40 x 10 is 400 pixels, so 399 is one too few and 400 just enough: the budget itself is still
    // allowed. The two runs also cover both ways of giving a value, as the next argument and after
    // an equals sign.
    writePicture(folder.file("wide.png"), 40, 10, [](int, int) { return Rgb{1, 2, 3}; });
    auto result = run({"info", "--picture-pixels", "399", "wide.png"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "glyphmason-cli: wide.png: is larger than the picture budget of 399 pixels\n");

    result = run({"info", "--picture-pixels=400", "wide.png"});
    EXPECT_EQ(result.status, 0) << result.err;
}

TEST_F(CliBudget, PicturesPastTheMemoryBudgetAreRefusedAndTheRunFails) {
    writeLarge("one.png");
    writeLarge("two.png");
    // Two pictures need 2,160,000 bytes and 2 MiB is 2,097,152, so the first fits and the second
    // does not.
    const auto result = run({"info", "--memory-mb", "2", "one.png", "two.png"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "glyphmason-cli: two.png: the pictures of the list would take more than the memory "
                          "budget of 2 MiB, so it is not added\n");
    // The picture that fits is still described.
    EXPECT_EQ(result.out.substr(0, result.out.find('\t')), "CMD_ONE");
}

TEST_F(CliBudget, AWorkspacePastTheMemoryBudgetNamesTheFirstItemWithoutPicture) {
    writeLarge("one.png");
    writeLarge("two.png");
    // Made without a memory option, so both items are stored and the budget first matters when the
    // workspace is read back.
    ASSERT_EQ(run({"new", "set.jex", "one.png", "two.png"}).status, 0);

    const auto result = run({"info", "--memory-mb", "2", "set.jex"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "glyphmason-cli: set.jex: the pictures take more than the memory budget of 2 MiB: "
                          "from the item CMD_TWO (" +
                              folder.file("two.png") + ") on, the items have no picture\n");
    // 3 MiB is 3,145,728 bytes, enough for both pictures, so the failure above came from the
    // budget and not from the workspace.
    EXPECT_EQ(run({"info", "--memory-mb", "3", "set.jex"}).status, 0);
}

TEST_F(CliBudget, InfoEscapesTabsLineBreaksAndBackslashesInItsFields) {
    // The ID is the name after its last backslash, which Windows paths use.
    const std::string name = "a\tb\nc\\d\re.png";
    // The tab, line break and backslash come before the ID's part of the name; only the carriage
    // return lies inside it, so it has to be escaped in the ID as well as in the path.
    writePicture(folder.file(name), 16, 16, [](int, int) { return Rgb{1, 2, 3}; });

    auto result = run({"info", name});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "CMD_D\\rE\t" + folder.file("a\\tb\\nc\\\\d\\re.png") + "\t16 X 16, 24BPP\t1 frame\n");

    result = run({"info", "--json", name});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "{\"id\":\"CMD_D\\rE\",\"path\":\"" + folder.file("a\\tb\\nc\\\\d\\re.png") +
                              "\",\"description\":\"16 X 16, 24BPP\",\"frames\":1}\n");
}

TEST_F(CliBudget, InfoOfAWorkspaceAsJson) {
    // The quote ends up in both the ID and the path, and either one left bare would end its JSON
    // string early.
    writePicture(folder.file("q\"uote.png"), 16, 16, [](int, int) { return Rgb{1, 2, 3}; });
    ASSERT_EQ(run({"new", "set.jex", "q\"uote.png"}).status, 0);
    const auto result = run({"info", "--json", "set.jex"});
    ASSERT_EQ(result.status, 0) << result.err;
    // An item of a workspace reports the frame it uses and its effects, where a picture file
    // reports how many frames it has.
    EXPECT_EQ(result.out,
              "{\"id\":\"CMD_Q\\\"UOTE\",\"path\":\"" + folder.file("q\\\"uote.png") +
                  "\",\"description\":\"16 X 16, 24BPP\",\"frame\":0,\"effects\":\"no effects\"}\n");
}

// A placeable metafile whose one record claims to be far larger than the file: the system's WMF
// library complains about it on both of its own streams.
std::vector<unsigned char> damagedMetafile() {
    std::vector<unsigned char> bytes;
    const auto word = [&bytes](unsigned value) {
        // Low byte first, whatever the byte order of the machine running the test.
        bytes.push_back(static_cast<unsigned char>(value & 0xff));
        bytes.push_back(static_cast<unsigned char>(value >> 8 & 0xff));
    };
    const unsigned header[10] = {0xcdd7, 0x9ac6, 0, 0, 0, 100, 80, 1440, 0, 0};
    unsigned checksum = 0;
    for (const unsigned value : header) {
        word(value);
        // The header is followed by the XOR of its ten words, here 0x5285. It is computed so that
        // the header stays consistent and the record remains the damaged part.
        checksum ^= value;
    }
    word(checksum);
    for (const unsigned value : {1u, 9u, 0x300u, 20u, 0u, 0u, 8u, 0u, 0u}) {
        word(value);
    }
    for (const unsigned value : {0u, 0x10u, 0x041bu, 1u, 2u, 3u, 4u, 3u, 0u, 0u}) {
        word(value);
    }
    return bytes;
}

TEST_F(CliBudget, OnlyOurMessageIsSeenForADamagedMetafile) {
    glyphmason::imaging::testing::writeBytes(folder.file("bad.wmf"), damagedMetafile());
    const auto result = run({"info", "bad.wmf"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    // Compared whole, as is the empty output above, so a single line from the library on either
    // stream fails the test.
    EXPECT_EQ(result.err, "glyphmason-cli: bad.wmf: cannot be decoded as a .wmf picture\n");
}

} // namespace
} // namespace glyphmason::cli::testing
