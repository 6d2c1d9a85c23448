/*
 * Exports very wide strips in each format and checks that they either read back complete or are
 * refused with a reason and no file. Two shapes are used: 1001 cells of 16 pixels, 16016 columns
 * in all, and 256 cells of 256 pixels, 65536 columns, one more than a 16 bit width can express.
 * The setup fills the working set from the test parameter, the export writes the strip, and the
 * cells are then sampled or, for TIFF, cut apart again by the toolbar import.
 */
#include "exporting/ToolbarImport.h"
#include "support/ExportFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>

namespace glyphmason::exporting {
namespace {

using imaging::Raster;
using imaging::Rgb;
using testing::black;
using testing::white;

// fits tells which of the two outcomes is expected. The tolerance matters only where it is true,
// since a refused strip has no pixels to compare.
struct WideCase {
    const char* name;
    const char* file;
    int cells;
    int cellSize;
    bool fits;
    int tolerance; // per channel, for lossy formats
};

// Supplies the names of the parameterised tests as well, so each must be unique within its list
// and made of letters, digits and underscores.
void PrintTo(const WideCase& c, std::ostream* out) {
    *out << c.name;
}

// A strip of white and black cells, alternating, so that any format (grey, one bit, lossy) shows them.
class WideStrip : public testing::StripFixture, public ::testing::WithParamInterface<WideCase> {
protected:
    void SetUp() override {
        const WideCase& c = GetParam();
        // The cell size has to be in the boxes before compose, because the strip's dimensions
        // follow from it.
        controls.numbers[session::cellWidthBox] = unsigned(c.cellSize);
        controls.numbers[session::cellHeightBox] = unsigned(c.cellSize);
        controls.checks[session::transparentBox] = 0;
        controls.interpolation = 0;
        // Two files serve all items, so a case with 1001 cells does not write 1001 pictures.
        const std::string whitePicture =
            testing::writePicture(sources, "white.bmp", testing::solidPicture(16, 16, white));
        const std::string blackPicture =
            testing::writePicture(sources, "black.bmp", testing::solidPicture(16, 16, black));
        for (int cell = 0; cell < c.cells; ++cell) {
            // All items share one id. That does no harm here, as these exports never ask for cell
            // files named after it.
            testing::addItem(workingSet, cell % 2 == 0 ? whitePicture : blackPicture, "CELL");
        }
    }
};

void expectCell(const Raster& strip, int cell, int cellSize, int tolerance) {
    const Rgb expected = cell % 2 == 0 ? white : black;
    // Samples the middle of the cell, away from the edges where a lossy format mixes white and
    // black. Cell 3 at size 16 is read at column 56, row 8.
    const Rgb actual = strip.pixel(cell * cellSize + cellSize / 2, cellSize / 2);
    EXPECT_NEAR(actual.red, expected.red, tolerance) << "cell " << cell;
    EXPECT_NEAR(actual.green, expected.green, tolerance) << "cell " << cell;
    EXPECT_NEAR(actual.blue, expected.blue, tolerance) << "cell " << cell;
}

TEST_P(WideStrip, ReadsBackWhatWasWrittenOrIsRefusedWhereTheFormatCannotHoldIt) {
    const WideCase& c = GetParam();

    compose(c.file);

    if (!c.fits) {
        ASSERT_EQ(dialogs.messages.size(), 1u);
        // The second line names the strip's file and why the format cannot hold it.
        const std::string prefix = "Export failed!\n" + output.file(c.file) + ": ";
        const std::string& text = dialogs.messages[0].text;
        EXPECT_EQ(text.substr(0, prefix.size()), prefix);
        // The reason has to give the size that was refused, such as 16016 x 16 for the icon file
        // with 1001 cells or 65536 x 256 for the GIF.
        EXPECT_NE(text.find("the strip would be " + std::to_string(c.cells * c.cellSize) + " x " +
                            std::to_string(c.cellSize)),
                  std::string::npos)
            << text;
        // A refusal must not leave an empty or partial file behind.
        EXPECT_FALSE(std::filesystem::exists(output.file(c.file)));
        return;
    }
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages[0].text, "Export successfully! Do you want open it?");
    const std::optional<Raster> strip = testing::readPicture(output.file(c.file));
    ASSERT_TRUE(strip) << c.file << " reads back";
    EXPECT_EQ(strip->width(), c.cells * c.cellSize);
    EXPECT_EQ(strip->height(), c.cellSize);
    // Cells from both ends and the middle: 0, 1, 500, 999 and 1000 of 1001. Neighbours differ in
    // colour, so a strip that is cut short or shifted by one cell fails at the far end.
    for (const int cell : {0, 1, c.cells / 2, c.cells - 2, c.cells - 1}) {
        expectCell(*strip, cell, c.cellSize, c.tolerance);
    }
}

// JPEG alone gets a tolerance, and only in the narrower shape, since the wider one is refused. The
// icon format is expected to refuse both.
INSTANTIATE_TEST_SUITE_P(Formats, WideStrip,
                         ::testing::Values(WideCase{"Bmp1001", "strip.bmp", 1001, 16, true, 0},
                                           WideCase{"Gif1001", "strip.gif", 1001, 16, true, 0},
                                           WideCase{"Jpeg1001", "strip.jpg", 1001, 16, true, 8},
                                           WideCase{"Png1001", "strip.png", 1001, 16, true, 0},
                                           WideCase{"Ico1001", "strip.ico", 1001, 16, false, 0},
                                           WideCase{"Tiff1001", "strip.tif", 1001, 16, true, 0},
                                           WideCase{"Tga1001", "strip.tga", 1001, 16, true, 0},
                                           WideCase{"Pcx1001", "strip.pcx", 1001, 16, true, 0},
                                           WideCase{"Wbmp1001", "strip.wbmp", 1001, 16, true, 0},
                                           WideCase{"Pgx1001", "strip.pgx", 1001, 16, true, 0},
                                           WideCase{"Pnm1001", "strip.pnm", 1001, 16, true, 0},
                                           WideCase{"Ras1001", "strip.ras", 1001, 16, true, 0},
                                           WideCase{"Jp2_1001", "strip.jp2", 1001, 16, true, 0},
                                           WideCase{"J2k1001", "strip.j2k", 1001, 16, true, 0},
                                           WideCase{"Bmp256", "strip.bmp", 256, 256, true, 0},
                                           WideCase{"Gif256", "strip.gif", 256, 256, false, 0},
                                           WideCase{"Jpeg256", "strip.jpg", 256, 256, false, 0},
                                           WideCase{"Png256", "strip.png", 256, 256, true, 0},
                                           WideCase{"Ico256", "strip.ico", 256, 256, false, 0},
                                           WideCase{"Tiff256", "strip.tif", 256, 256, true, 0},
                                           WideCase{"Tga256", "strip.tga", 256, 256, false, 0},
                                           WideCase{"Pcx256", "strip.pcx", 256, 256, false, 0},
                                           WideCase{"Wbmp256", "strip.wbmp", 256, 256, true, 0},
                                           WideCase{"Pgx256", "strip.pgx", 256, 256, true, 0},
                                           WideCase{"Pnm256", "strip.pnm", 256, 256, true, 0},
                                           WideCase{"Ras256", "strip.ras", 256, 256, true, 0},
                                           WideCase{"Jp2_256", "strip.jp2", 256, 256, true, 0}),
                         ::testing::PrintToStringParamName());

// A class of its own lets the import run over a shorter list of cases while it keeps the setup of
// the export tests.
class WideImport : public WideStrip {};

TEST_P(WideImport, CutsTheExportedStripIntoItsCells) {
    const WideCase& c = GetParam();
    compose(c.file);
    // The exported items are still in the list and the import adds behind them, so 1001 cells end
    // as 2002 items.
    const int itemsBefore = workingSet.list.itemCount();

    EXPECT_EQ(importToolbarFile(workingSet, dialogs, output.file(c.file), white), ImportStatus::Success);

    ASSERT_EQ(workingSet.list.itemCount(), itemsBefore + c.cells);
    const auto& last = workingSet.list.items().back();
    // Asserted before image is dereferenced. The last cell is the one to look at, because an error
    // in the cutting adds up towards the end of the strip.
    ASSERT_TRUE(last.hasValidImage());
    EXPECT_EQ(last.image->width(), c.cellSize);
}

INSTANTIATE_TEST_SUITE_P(Formats, WideImport,
                         ::testing::Values(WideCase{"Tiff1001", "strip.tif", 1001, 16, true, 0},
                                           WideCase{"Tiff256", "strip.tif", 256, 256, true, 0}),
                         ::testing::PrintToStringParamName());

} // namespace
} // namespace glyphmason::exporting
