// The Qt kits: the resource file compiled by Qt's rcc and the icon theme, read back by a Qt program
// (tests/cli/qt) and compared with the strips as ImageMagick reads them.
#include "CliTestSupport.h"
#include "KitTestSupport.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace glyphmason::cli::testing {
namespace {

// The order is that of the cells in each strip, so an index into this list also gives a cell's
// place. Each name reappears in the theme after "tb-cmd-".
const std::vector<std::string> tangoNames = {"document-new", "document-open", "edit-copy"};

// A picture as the Qt program printed it: its size and its premultiplied ARGB pixels.
struct QtPicture {
    std::string label;
    int width = 0;
    int height = 0;
    // Row by row from the top with no padding, one 0xAARRGGBB value for each pixel.
    std::vector<std::uint32_t> pixels;
};

// Reads a line as a label, a size such as 24x24 and then the pixels in hexadecimal, until the line
// ends. A line whose size has no "x" makes replace throw, which fails the test.
std::vector<QtPicture> picturesIn(const std::string& printed) {
    std::vector<QtPicture> pictures;
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        QtPicture picture;
        std::string size;
        fields >> picture.label >> size;
        // This line lists the sizes an icon offers and has no pixels; expectThemeIcon checks it by
        // itself.
        if (picture.label == "sizes") {
            continue;
        }
        // Turns "24x24" into "24 24", which two extractions then read as numbers.
        std::istringstream(size.replace(size.find('x'), 1, " ")) >> picture.width >> picture.height;
        for (std::string pixel; fields >> pixel;) {
            picture.pixels.push_back(std::uint32_t(std::stoul(pixel, nullptr, 16)));
        }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

// Every pixel of the Qt picture is the pixel of the strip's cell at (left, 0), premultiplied as Qt
// holds it (within one step of rounding).
void expectCellOf(const QtPicture& picture, const RgbaPicture& strip, int left, int size) {
    // These checks come first because the loops below index the pixels by size and would run past
    // the end of a shorter picture.
    ASSERT_EQ(picture.width, size) << picture.label;
    ASSERT_EQ(picture.height, size) << picture.label;
    ASSERT_EQ(picture.pixels.size(), std::size_t(size) * std::size_t(size)) << picture.label;
    int wrong = 0;
    // Counts the pixels that are clearly visible. Without it two fully transparent pictures would
    // agree and the test would pass on an empty icon.
    int seen = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::uint8_t* expected = strip.at(left + x, y);
            const std::uint32_t actual = picture.pixels[std::size_t(y) * std::size_t(size) + std::size_t(x)];
            const int alpha = expected[3];
            // Alpha is not changed by premultiplying, so here no rounding is allowed for.
            wrong += int(actual >> 24) != alpha;
            for (int c = 0; c < 3; ++c) {
                // Adding 127 rounds to the nearest step: a channel of 200 under an alpha of 128
                // gives (25600 + 127) / 255 = 100.
                const int premultiplied = (expected[c] * alpha + 127) / 255;
                // The strip holds red, green and blue in that order, while the Qt value has them
                // at bits 16, 8 and 0, which the shift follows as c goes from 0 to 2.
                wrong += std::abs(int((actual >> (16 - 8 * c)) & 0xFF) - premultiplied) > 1;
            }
            seen += alpha > 64;
        }
    }
    EXPECT_EQ(wrong, 0) << picture.label;
    // More visible pixels than one row has: over 16 of the 256 in a 16 by 16 icon.
    EXPECT_GT(seen, size) << picture.label << ": the icon shows";
}

// Each test starts from a fresh export of three icons in two sizes and three states, with cells,
// resource file and theme. The tests differ in how the Qt program gets at the result: from the
// folder, or from the compiled resources.
class QtKit : public ::testing::Test {
protected:
    glyphmason::testing::TempDir folder;

    void SetUp() override {
        std::vector<std::string> arguments = {"export"};
        // The files are passed in the order of tangoNames, which is what makes an index into that
        // list valid for the strips.
        for (const std::string& file : copyTangoIcons(tangoNames, folder.path())) {
            arguments.push_back(file);
        }
        const std::vector<std::string> options = {"-o",         "tb.png",       "--sizes", "16,24",
                                                  "--disabled", "--hot",        "--cells", "--qrc",
                                                  "tb.qrc",     "--icon-theme", "theme"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const CliResult result = runCli(arguments, folder.path());
        // A fatal failure here keeps the test body from running on files that were not made.
        ASSERT_EQ(result.status, 0) << result.err;
    }

    CliResult readWithQt(const std::vector<std::string>& arguments) {
        CliResult result = runProgram(
            "env",
            [&] {
                // Going through env sets the variables for this one program. The offscreen
                // platform lets Qt start without a display, and the runtime folder lies inside the
                // temporary one.
                std::vector<std::string> command = {"QT_QPA_PLATFORM=offscreen",
                                                    "XDG_RUNTIME_DIR=" + folder.file("runtime"),
                                                    GLYPHMASON_QT_KIT_READER};
                command.insert(command.end(), arguments.begin(), arguments.end());
                return command;
            }(),
            folder.path());
        // The result is handed back even after a failure, so callers check the amount of output
        // before they index into it.
        EXPECT_EQ(result.status, 0) << result.err;
        return result;
    }

    // The icon of the cell `index` in the theme under `searchPath`, in every mode, is that cell of the
    // strips of its size.
    void expectThemeIcon(const std::vector<std::string>& rcc, const std::string& searchPath, int index,
                         int size) {
        // The options that load a resource file, if there are any, come before the reader's
        // command. With an empty list the theme is read from the disk.
        std::vector<std::string> arguments = rcc;
        const std::vector<std::string> theme = {
            "theme", searchPath, "theme", "tb-cmd-" + tangoNames[std::size_t(index)], std::to_string(size)};
        arguments.insert(arguments.end(), theme.begin(), theme.end());
        const CliResult printed = readWithQt(arguments);
        // Both exported sizes have to be on offer, or Qt could scale an icon from the other size.
        EXPECT_EQ(printed.out.substr(0, printed.out.find('\n')), "sizes 24x24 16x16");
        const std::vector<QtPicture> modes = picturesIn(printed.out);
        // Normal, disabled and hot, in the order the program prints them. The count is checked
        // before the three are indexed.
        ASSERT_EQ(modes.size(), 3U);
        const std::string strip = "tb-" + std::to_string(size);
        // The strips are one row of cells, so a cell begins at index times size: cell 2 at size 24
        // starts at x = 48. The strip is read by ImageMagick, which keeps the comparison
        // independent of Qt's own decoder.
        expectCellOf(modes[0], readWithImageMagick(folder.path() / (strip + ".png")), index * size, size);
        expectCellOf(modes[1], readWithImageMagick(folder.path() / (strip + "-disabled.png")), index * size,
                     size);
        expectCellOf(modes[2], readWithImageMagick(folder.path() / (strip + "-hot.png")), index * size, size);
    }

    void compileResources() {
        // With -binary, rcc makes a file that a program loads while it runs, so the reader need
        // not be built again for these resources. Tests that pass --rcc have to call this first.
        const CliResult compiled =
            runProgram(GLYPHMASON_RCC, {"-binary", "tb.qrc", "-o", "tb.rcc"}, folder.path());
        ASSERT_EQ(compiled.status, 0) << compiled.err;
    }
};

TEST_F(QtKit, TheIconThemeGivesEveryCellInEveryModeAtEverySize) {
    // The first cell at the small size and the last at the large one, so a wrong offset or a
    // mix-up of sizes shows.
    expectThemeIcon({}, folder.path().string(), 0, 16);
    expectThemeIcon({}, folder.path().string(), 2, 24);
}

TEST_F(QtKit, TheResourceFileHoldsEveryStripCellAndThemeFile) {
    compileResources();
    // Sorted as the Qt program lists them.
    const std::string expected = "tb-16-disabled.png\n"
                                 "tb-16-hot.png\n"
                                 "tb-16.png\n"
                                 "tb-16/CMD_DOCUMENT-NEW.png\n"
                                 "tb-16/CMD_DOCUMENT-OPEN.png\n"
                                 "tb-16/CMD_EDIT-COPY.png\n"
                                 "tb-24-disabled.png\n"
                                 "tb-24-hot.png\n"
                                 "tb-24.png\n"
                                 "tb-24/CMD_DOCUMENT-NEW.png\n"
                                 "tb-24/CMD_DOCUMENT-OPEN.png\n"
                                 "tb-24/CMD_EDIT-COPY.png\n"
                                 "theme/16x16/tb-cmd-document-new-disabled.png\n"
                                 "theme/16x16/tb-cmd-document-new-hot.png\n"
                                 "theme/16x16/tb-cmd-document-new.png\n"
                                 "theme/16x16/tb-cmd-document-open-disabled.png\n"
                                 "theme/16x16/tb-cmd-document-open-hot.png\n"
                                 "theme/16x16/tb-cmd-document-open.png\n"
                                 "theme/16x16/tb-cmd-edit-copy-disabled.png\n"
                                 "theme/16x16/tb-cmd-edit-copy-hot.png\n"
                                 "theme/16x16/tb-cmd-edit-copy.png\n"
                                 "theme/24x24/tb-cmd-document-new-disabled.png\n"
                                 "theme/24x24/tb-cmd-document-new-hot.png\n"
                                 "theme/24x24/tb-cmd-document-new.png\n"
                                 "theme/24x24/tb-cmd-document-open-disabled.png\n"
                                 "theme/24x24/tb-cmd-document-open-hot.png\n"
                                 "theme/24x24/tb-cmd-document-open.png\n"
                                 "theme/24x24/tb-cmd-edit-copy-disabled.png\n"
                                 "theme/24x24/tb-cmd-edit-copy-hot.png\n"
                                 "theme/24x24/tb-cmd-edit-copy.png\n"
                                 "theme/index.theme\n";
    // The whole listing is compared, so a surplus file fails as well as a missing one. There are
    // 31: for each size three strips, three cells and nine theme icons, and the index once.
    EXPECT_EQ(readWithQt({"--rcc", "tb.rcc", "list"}).out, expected);

    const std::vector<QtPicture> strip =
        picturesIn(readWithQt({"--rcc", "tb.rcc", "picture", ":/tb-24-hot.png"}).out);
    ASSERT_EQ(strip.size(), 1U);
    const RgbaPicture hot = readWithImageMagick(folder.path() / "tb-24-hot.png");
    // Three cells of 24 pixels. The loops below use 72 as the length of a row, so a strip of
    // another width must not get there.
    ASSERT_EQ(strip[0].width, 72);
    for (int k = 0; k < 3; ++k) {
        // Cuts one cell out of the strip so that expectCellOf can take it like a theme icon. The
        // pixel at x = 0, y = 1 of cell 2 is number 72 + 48 = 120 of the strip.
        QtPicture cell{"cell " + std::to_string(k), 24, 24, {}};
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                cell.pixels.push_back(strip[0].pixels[std::size_t(y) * 72 + std::size_t(k * 24 + x)]);
            }
        }
        expectCellOf(cell, hot, k * 24, 24);
    }
}

TEST_F(QtKit, TheThemeCompiledInIsReadFromTheResources) {
    compileResources();
    // Here ":/" is the root of the resources, so the theme is found by way of the compiled file.
    // The middle cell is the one that the test of the theme folder leaves out.
    expectThemeIcon({"--rcc", "tb.rcc"}, ":/", 1, 24);
}

// Stands outside the fixture, whose set-up demands an export that succeeds. The size 16 would do
// for a theme; one oblong size beside it is enough for the refusal, and the message names that
// size.
TEST(QtKitRefusal, AThemeOfCellsThatAreNotSquareIsRefused) {
    const glyphmason::testing::TempDir folder;
    copyTangoIcons({"edit-cut"}, folder.path());
    expectFailsWritingNothing(
        {"NotSquare",
         {"export", "edit-cut.png", "-o", "tb.png", "--sizes", "16,16x24", "--icon-theme", "theme"},
         "glyphmason-cli: tb.png: Could not write theme: an icon theme's icons are square, and "
         "16x24 is not!\n"},
        folder.path());
}

} // namespace
} // namespace glyphmason::cli::testing
