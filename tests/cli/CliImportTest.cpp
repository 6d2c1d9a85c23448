/*
 * Drives the built program's import command on pictures written into a temporary folder, and
 * checks its exit status, its printed text and the files it leaves. A test writes its inputs
 * first, runs the program with that folder as the working folder, then decodes the tiles or loads
 * the workspace that came out. Failing imports go through a shared helper that also compares the
 * folder's file names before and after the run, so inputs have to be in place before it is called.
 */
#include "CliTestSupport.h"

#include "support/CaseNames.h"
#include "support/TempDir.h"
#include "workspace/BitStream.h"
#include "workspace/WorkspaceFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace glyphmason::cli::testing {
namespace {

using imaging::Raster;
using imaging::Rgb;

constexpr Rgb magenta{255, 0, 255};
constexpr Rgb white{255, 255, 255};

// Three 24 x 24 cells on magenta, each with its own square; the top-left pixel is white, so the
// magenta key has to be given.
Rgb stripColour(int x, int y) {
    if (x == 0 && y == 0) {
        return white;
    }
    const int cell = x / 24;
    const int inCell = x % 24;
    // The square moves 3 pixels right per cell, so swapped or shifted tiles cannot pass for each
    // other: it covers columns 4 to 13 in cell 0, 7 to 16 in cell 1 and 10 to 19 in cell 2. Its
    // colour changes too, from (0, 180, 250) to (60, 180, 180) and (120, 180, 110).
    if (inCell >= 4 + cell * 3 && inCell < 14 + cell * 3 && y >= 5 && y < 19) {
        return Rgb{std::uint8_t(60 * cell), 180, std::uint8_t(250 - 70 * cell)};
    }
    return magenta;
}

class CliImport : public ::testing::Test {
protected:
    glyphmason::testing::TempDir folder;

    CliResult run(const std::vector<std::string>& arguments) { return runCli(arguments, folder.path()); }
    // Builds the output an import prints, one full path per line in tile order. The fixed "-00"
    // before the number gives three digits for counts up to 9.
    std::string tileList(const std::string& title, int count) {
        std::string list;
        for (int i = 1; i <= count; ++i) {
            list += folder.file(title + "-00" + std::to_string(i) + ".png") + "\n";
        }
        return list;
    }
};

TEST_F(CliImport, TilesOfAStripWithAKeyColourExportBackToTheStrip) {
    writePicture(folder.file("tools.bmp"), 72, 24, stripColour);

    const auto imported = run({"import", "tools.bmp", "--key", "FF00FF"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, tileList("tools", 3));
    EXPECT_EQ(imported.err, "");
    const auto tile = decodePicture(folder.file("tools-001.png"));
    EXPECT_EQ(tile.width(), 24);
    EXPECT_EQ(tile.alphaAt(5, 0), 0);   // magenta is the key
    EXPECT_EQ(tile.alphaAt(0, 0), 255); // the top-left white is not
    EXPECT_EQ(tile.alphaAt(6, 10), 255);

    // The key pixels became transparent on import, so the export has to fill them with the same
    // magenta to give back the pixels of tools.bmp.
    const auto exported = run({"export", "tools-001.png", "tools-002.png", "tools-003.png", "-o", "back.bmp",
                               "--opaque", "--background", "FF00FF"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    expectSamePixels(decodePicture(folder.file("back.bmp")), decodePicture(folder.file("tools.bmp")));
}

TEST_F(CliImport, WithoutAKeyTheTopLeftPixelsColourIsTransparent) {
    writePicture(folder.file("tools.bmp"), 72, 24, stripColour);
    ASSERT_EQ(run({"import", "tools.bmp"}).status, 0);
    const auto tile = decodePicture(folder.file("tools-001.png"));
    // The opposite of the run with a key: white at (0, 0) is now the transparent colour, and the
    // magenta at (5, 0) stays opaque.
    EXPECT_EQ(tile.alphaAt(0, 0), 0);
    EXPECT_EQ(tile.alphaAt(5, 0), 255);
}

TEST_F(CliImport, AddsTheTilesToAWorkspaceCreatedWhenMissing) {
    writePicture(folder.file("tools.bmp"), 48, 24, stripColour);
    writePicture(folder.file("more.png"), 16, 16, [](int, int) { return white; });

    // set.jex does not exist yet, so this run has to create it; the next one has to add to it.
    ASSERT_EQ(run({"import", "tools.bmp", "-w", "set.jex"}).status, 0);
    const auto second = run({"import", "more.png", "-w", "set.jex"});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, tileList("more", 1));

    session::WorkingSet loaded;
    ASSERT_EQ(workspace::loadWorkspaceFrom(loaded, folder.file("set.jex")), workspace::LoadStatus::Success);
    std::vector<std::string> ids;
    for (const auto& item : loaded.list.items()) {
        ids.push_back(item.id);
        EXPECT_TRUE(item.checked);
        EXPECT_TRUE(item.hasValidImage()) << item.path;
    }
    // The 48 pixel strip gives two tiles and the 16 x 16 picture one. The order shows that the
    // second import appends after the items already stored.
    EXPECT_EQ(ids, (std::vector<std::string>{"CMD_TOOLS-001", "CMD_TOOLS-002", "CMD_MORE-001"}));
}

class CliImportFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CliImportFailure, GivesItsMessageAndWritesNothing) {
    glyphmason::testing::TempDir folder;
    // 50 is not a multiple of the height 16, so this picture cannot be cut into square tiles,
    // while the 32 x 16 one gives two.
    writePicture(folder.file("odd.bmp"), 50, 16, [](int, int) { return white; });
    writePicture(folder.file("tools.bmp"), 32, 16, [](int, int) { return white; });
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // program starts.
    std::ofstream(folder.file("broken.bmp")) << "not a picture";
    std::ofstream(folder.file("tools.txt")) << "not a picture";
    std::ofstream(folder.file("damaged.jex")) << "not a workspace";
    expectFailsWritingNothing(GetParam(), folder.path());
}

TEST_F(CliImport, AWorkspaceWithADamagedHistoryIsLeftAsItIs) {
    writePicture(folder.file("tools.bmp"), 32, 16, [](int, int) { return white; });
    // No items, then a redo history of one rotate record that claims no parameters.
    workspace::BitStream stream;
    // The magic is four bytes with its zero, matching the 4 written ahead of it. The fields carry
    // no names, so the order of these writes is what gives them their meaning.
    const std::uint8_t magic[] = {'J', 'E', 'X', 0};
    stream.writeCompressedI32(4);
    stream.writeBytes(magic, 4);
    stream.writeCompressedU8(1);
    stream.writeCompressedU8(1);
    stream.writeCompressedI32(0);
    stream.writeCompressedI32(1);
    stream.writeCompressedU32(7);
    stream.writeCompressedU8(5);
    stream.writeCompressedI32(0);
    ASSERT_TRUE(stream.writeFile(folder.file("set.jex")));
    expectFailsWritingNothing(
        {"history",
         {"import", "tools.bmp", "-w", "set.jex"},
         "glyphmason-cli: set.jex: an effect history cannot be read, so the workspace is left as it is\n"},
        folder.path());

    // Reading the items alone goes on.
    const auto info = run({"info", "set.jex"});
    EXPECT_EQ(info.status, 0);
    EXPECT_EQ(info.err,
              "glyphmason-cli: warning: set.jex: an effect history cannot be read; the items are complete\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliImportFailure,
    ::testing::Values(FailureCase{"notAStrip",
                                  {"import", "odd.bmp", "-w", "set.jex"},
                                  "glyphmason-cli: odd.bmp: Invalid toolbar found (03)!\n"},
                      FailureCase{"undecodable",
                                  {"import", "broken.bmp"},
                                  "glyphmason-cli: broken.bmp: Import toolbar failed (01)!\n"},
                      FailureCase{
                          "missing", {"import", "gone.bmp"}, "glyphmason-cli: gone.bmp: no such file\n"},
                      FailureCase{"unknownExtension",
                                  {"import", "tools.txt"},
                                  "glyphmason-cli: tools.txt: Import toolbar failed (01)!\n"},
                      FailureCase{"damagedWorkspace",
                                  {"import", "tools.bmp", "-w", "damaged.jex"},
                                  "glyphmason-cli: damaged.jex: Load workspace failed (01)!\n"}),
    glyphmason::testing::caseName);

} // namespace
} // namespace glyphmason::cli::testing
