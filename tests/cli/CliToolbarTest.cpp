// Sizes, layouts, state strips and manifests, checked on what the program wrote through readers of
// their own: ImageMagick's programs for the pictures, jq for the JSON manifest, the C and C++
// compilers for the header.
#include "CliTestSupport.h"

#include "support/CaseNames.h"
#include "support/TempDir.h"
#include "support/VectorFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

namespace glyphmason::cli::testing {
namespace {

using imaging::Rgb;
using Rgba = std::array<std::uint8_t, 4>;

// Widening before the multiplication keeps the product out of int. With x = 0 and y = height it
// also gives the number of pixels in a picture: offset(0, 16, 64) is 1024.
std::size_t offset(int x, int y, int width) {
    return std::size_t(y) * std::size_t(width) + std::size_t(x);
}

// A picture as ImageMagick reads it: 8-bit RGBA, row by row.
struct Pixels {
    int width = 0;
    int height = 0;
    std::string rgba;

    // Each pixel takes four bytes: (2, 1) in a picture 64 wide is pixel 66 and starts at byte 264.
    // The bytes are read as unsigned because plain char may be signed, which would turn 255 into
    // -1. The position must lie inside the picture.
    [[nodiscard]] Rgba at(int x, int y) const {
        const auto* p = reinterpret_cast<const std::uint8_t*>(rgba.data()) + offset(x, y, width) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

// Binary mode leaves line ends as they are, which the byte for byte comparisons of strips rely on.
std::string readText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// getline drops the newline and adds no entry for the end of the text, so "a\n" gives one line and
// "a\n\n" gives two, the second empty.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The run being checked works in folder, while reference holds the plain strips it is compared
// with. Keeping them apart lets a test list everything in folder without finding the comparison
// files there.
class CliToolbar : public ::testing::Test {
protected:
    glyphmason::testing::TempDir folder;
    glyphmason::testing::TempDir reference;

    CliResult run(const std::vector<std::string>& arguments) { return runCli(arguments, folder.path()); }

    // Four pictures of 32 x 32, each of its own colours, with an alpha ramp from the left edge.
    std::vector<std::string> writePictures(const glyphmason::testing::TempDir& where) {
        std::vector<std::string> names = {"open.png", "save.png", "cut.png", "paste.png"};
        for (std::size_t i = 0; i < names.size(); ++i) {
            writePicture(
                where.file(names[i]), 32, 32,
                [i](int x, int y) {
                    // Red covers 0 to 31, 60 to 91, 120 to 151 and 180 to 211 for the four
                    // pictures, so the ranges never overlap and a cell filled from the wrong
                    // picture shows. Green falls with each row and blue jumps at the middle
                    // column, which makes flipped or shifted cells show as well.
                    return Rgb{std::uint8_t(60 * int(i) + x), std::uint8_t(200 - 6 * y),
                               std::uint8_t(x < 16 ? 30 : 240)};
                },
                [](int x, int) { return std::uint8_t(x < 4 ? 0 : std::min(255, 40 * x)); });
        }
        return names;
    }

    // The size and the pixels come from two separate programs, both run inside the given folder,
    // so the name is relative to it. A name with a subfolder works too.
    Pixels read(const std::string& name, const glyphmason::testing::TempDir& where) {
        const CliResult size = runProgram("identify", {"-format", "%w %h", name}, where.path());
        EXPECT_EQ(size.status, 0) << size.err;
        Pixels pixels;
        std::istringstream(size.out) >> pixels.width >> pixels.height;
        // The "rgba:-" target makes convert write bare bytes to standard output, without a header,
        // so they can be indexed directly.
        const CliResult bytes = runProgram("convert", {name, "-depth", "8", "rgba:-"}, where.path());
        EXPECT_EQ(bytes.status, 0) << bytes.err;
        pixels.rgba = bytes.out;
        // A 64 x 16 strip must give 4096 bytes. A shorter conversion is reported here, with the
        // name of the picture.
        EXPECT_EQ(pixels.rgba.size(), offset(0, pixels.height, pixels.width) * 4) << name;
        return pixels;
    }

    // With -r jq prints strings without quotes, and it ends each result with a newline, which is
    // why the expected texts end in one.
    std::string jq(const std::string& filter, const std::string& file) {
        const CliResult result = runProgram("jq", {"-r", filter, file}, folder.path());
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    }

    // The strip an export of the pictures with nothing but a cell size writes, read back.
    Pixels plainStrip(int width, int height) {
        // The cell size is passed as --cx and --cy and not as --sizes, so the strip does not
        // depend on the option it is used to check. Each call overwrites plain.png, so a test has
        // to compare the file before asking for the next size.
        std::vector<std::string> arguments = {"export"};
        for (const auto& name : writePictures(reference)) {
            arguments.push_back(name);
        }
        const std::vector<std::string> options = {
            "-o", "plain.png", "--cx", std::to_string(width), "--cy", std::to_string(height)};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const CliResult result = runCli(arguments, reference.path());
        EXPECT_EQ(result.status, 0) << result.err;
        return read("plain.png", reference);
    }

    // The picture names come first and in a fixed order, which decides the cell numbers: open is
    // 0, save 1, cut 2 and paste 3. The status is left to the caller, as some tests expect a
    // failure.
    CliResult exportPictures(const std::vector<std::string>& options) {
        std::vector<std::string> arguments = {"export"};
        for (const auto& name : writePictures(folder)) {
            arguments.push_back(name);
        }
        arguments.insert(arguments.end(), options.begin(), options.end());
        return run(arguments);
    }
};

// Every pixel of the cell at (x, y) in `strip` is the pixel of cell k of the plain strip.
void expectCell(const Pixels& strip, int x, int y, const Pixels& plain, int k, int width, int height) {
    // The plain strip is a single row, so its cell k starts at column k * width: cell 2 of width
    // 16 starts at column 32, row 0. Each comparison adds 0 or 1, which gives one failure per cell
    // at most.
    int differing = 0;
    for (int dy = 0; dy < height; ++dy) {
        for (int dx = 0; dx < width; ++dx) {
            differing += strip.at(x + dx, y + dy) != plain.at(k * width + dx, dy);
        }
    }
    EXPECT_EQ(differing, 0) << "cell " << k;
}

TEST_F(CliToolbar, EverySizeIsTheStripAnExportOfThatSizeWrites) {
    const CliResult result = exportPictures({"-o", "tb.png", "--sizes", "16,20x32"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");

    // With --sizes the size goes into each file name, before the extension, and no file gets the
    // bare name. A square size is written as one number, an oblong one as width x height.
    EXPECT_FALSE(std::filesystem::exists(folder.file("tb.png")));
    const Pixels small = read("tb-16.png", folder);
    // Four cells side by side give 4 * 16 = 64 and, for the oblong size, 4 * 20 = 80 pixels.
    EXPECT_EQ(small.width, 64);
    EXPECT_EQ(small.height, 16);
    const Pixels oblong = read("tb-20x32.png", folder);
    EXPECT_EQ(oblong.width, 80);
    EXPECT_EQ(oblong.height, 32);
    // Byte for byte what a one-size export writes.
    plainStrip(16, 16);
    EXPECT_EQ(readText(folder.file("tb-16.png")), readText(reference.file("plain.png")));
    plainStrip(20, 32);
    EXPECT_EQ(readText(folder.file("tb-20x32.png")), readText(reference.file("plain.png")));
}

TEST_F(CliToolbar, EverySizeTheFormatHoldsIsWrittenAndEachOtherIsNamedWithItsReason) {
    // The limit applies to the whole strip and not to a cell: four cells of 24 make 96 pixels and
    // fit, four of 100 make 400 and do not.
    const CliResult result = exportPictures({"-o", "tb.ico", "--sizes", "24,100"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "glyphmason-cli: tb-100.ico: Export failed: an ICO picture holds at most 256 pixels a "
              "side, the strip would be 400 x 100\n");

    EXPECT_FALSE(std::filesystem::exists(folder.file("tb-100.ico")));
    // The size that fits is still written although the run as a whole ends with status 1.
    const Pixels small = read("tb-24.ico", folder);
    EXPECT_EQ(small.width, 96);
    EXPECT_EQ(small.height, 24);
}

TEST_F(CliToolbar, AVectorPictureIsDrawnAtEverySize) {
    // The temporary stream closes with the statement, so the program finds the whole drawing.
    std::ofstream(folder.file("quarters.svg")) << glyphmason::testing::quartersSvg();
    const CliResult result = run({"export", "quarters.svg", "-o", "tb.png", "--sizes", "16,48"});
    ASSERT_EQ(result.status, 0) << result.err;

    // Drawn at 48 x 48, not stretched from 16 x 16: the halves meet between columns 23 and 24.
    const Pixels large = read("tb-48.png", folder);
    ASSERT_EQ(large.width, 48);
    ASSERT_EQ(large.height, 48);
    // The columns on both sides of the middle must hold the pure colours; a blend of red and blue
    // in either would fail.
    EXPECT_EQ(large.at(23, 2), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(large.at(24, 2), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(large.at(23, 40), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(large.at(40, 40)[3], 0);
    const Pixels small = read("tb-16.png", folder);
    // At 16 pixels the middle lies between columns 7 and 8.
    EXPECT_EQ(small.at(7, 1), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(small.at(8, 1), (Rgba{0, 0, 255, 255}));
}

TEST_F(CliToolbar, CellFilesGoIntoAFolderPerSize) {
    const CliResult result = exportPictures({"-o", "tb.png", "--sizes", "16,24", "--cells"});
    ASSERT_EQ(result.status, 0) << result.err;

    // The four source pictures lie in the same folder, so they belong to the expected names beside
    // the strips and the cell folders.
    EXPECT_EQ(filesIn(folder.path()), (std::set<std::string>{"cut.png", "open.png", "paste.png", "save.png",
                                                             "tb-16", "tb-16.png", "tb-24", "tb-24.png"}));
    for (const int size : {16, 24}) {
        const std::string cells = "tb-" + std::to_string(size);
        // Cells are named by their command ID and not by their source file, so save.png becomes
        // CMD_SAVE.png.
        EXPECT_EQ(filesIn(folder.path() / cells),
                  (std::set<std::string>{"CMD_CUT.png", "CMD_OPEN.png", "CMD_PASTE.png", "CMD_SAVE.png"}));
        const Pixels cell = read(cells + "/CMD_SAVE.png", folder);
        EXPECT_EQ(cell.width, size);
        EXPECT_EQ(cell.height, size);
    }
}

// One arrangement of the four pictures in cells of 16 x 20. The options go to the export and again
// to the import, and width and height are those the whole strip must have.
struct LayoutCase {
    std::string name;
    std::vector<std::string> options;
    int width;
    int height;
    // The top-left corner of each of the four cells.
    std::vector<std::pair<int, int>> corners;
};

// GoogleTest finds this by argument lookup and prints the name of a failing case in place of its
// raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class CliLayout : public CliToolbar, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CliLayout, PutsEveryCellWhereTheManifestSaysAndImportCutsItAgain) {
    const LayoutCase& c = GetParam();
    std::vector<std::string> options = {"-o", "tb.png", "--cx", "16", "--cy", "20", "--manifest", "tb.json"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    const CliResult result = exportPictures(options);
    ASSERT_EQ(result.status, 0) << result.err;

    const Pixels strip = read("tb.png", folder);
    ASSERT_EQ(strip.width, c.width);
    ASSERT_EQ(strip.height, c.height);
    EXPECT_EQ(jq(".strips[0] | \"\\(.width) \\(.height)\"", "tb.json"),
              std::to_string(c.width) + " " + std::to_string(c.height) + "\n");
    // One line per cell, in the order of the manifest: the second cell of PaddedGrid is expected
    // as "1 19 1 16 20".
    std::string places;
    for (std::size_t k = 0; k < c.corners.size(); ++k) {
        places += std::to_string(k) + " " + std::to_string(c.corners[k].first) + " " +
                  std::to_string(c.corners[k].second) + " 16 20\n";
    }
    EXPECT_EQ(jq(".strips[0].cells[] | \"\\(.index) \\(.x) \\(.y) \\(.width) \\(.height)\"", "tb.json"),
              places);

    // A layout may only move cells, so their pixels are taken from a plain strip of the same cell
    // size.
    const Pixels plain = plainStrip(16, 20);
    // One flag per pixel of the strip. Marking the cells first leaves the padding and the unused
    // places as the pixels still false.
    std::vector<bool> inCell(offset(0, strip.height, strip.width), false);
    for (std::size_t k = 0; k < c.corners.size(); ++k) {
        const auto [x, y] = c.corners[k];
        expectCell(strip, x, y, plain, int(k), 16, 20);
        for (int dy = 0; dy < 20; ++dy) {
            for (int dx = 0; dx < 16; ++dx) {
                inCell[offset(x + dx, y + dy, strip.width)] = true;
            }
        }
    }
    // Padding and empty places are the background, transparent.
    int opaqueOutside = 0;
    // ThreeColumns has six places for four pictures, so its two empty ones are covered here. In a
    // layout without padding or gaps every pixel is in a cell and the count stays 0.
    for (int y = 0; y < strip.height; ++y) {
        for (int x = 0; x < strip.width; ++x) {
            opaqueOutside += !inCell[offset(x, y, strip.width)] && strip.at(x, y)[3] != 0;
        }
    }
    EXPECT_EQ(opaqueOutside, 0);

    // The import has to be told the same layout, as the cut depends on the cell size, columns,
    // padding and direction.
    std::vector<std::string> cut = {"import", "tb.png", "--cx", "16", "--cy", "20"};
    cut.insert(cut.end(), c.options.begin(), c.options.end());
    const CliResult imported = run(cut);
    ASSERT_EQ(imported.status, 0) << imported.err;
    for (std::size_t k = 0; k < c.corners.size(); ++k) {
        // Tiles are numbered from 1 with three digits, so cell 0 is tb-001.png. The fixed "00"
        // serves up to nine cells.
        const Pixels tile = read("tb-00" + std::to_string(k + 1) + ".png", folder);
        ASSERT_EQ(tile.width, 16);
        ASSERT_EQ(tile.height, 20);
        // The tile holds a single cell, so it takes the place of the plain strip with k = 0.
        expectCell(strip, c.corners[k].first, c.corners[k].second, tile, 0, 16, 20);
    }
}

// Padding surrounds every cell, so neighbours are two paddings apart. In PaddedGrid the columns
// start at 1 and 1 + 16 + 2 = 19, the rows at 1 and 1 + 20 + 2 = 23, and the strip is 2 * 18 = 36
// by 2 * 22 = 44. In PaddedRow the step is 16 + 4 = 20, giving 2, 22, 42 and 62 in a width of 80.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CliLayout,
    ::testing::Values(
        LayoutCase{"OneRowAsToday", {}, 64, 20, {{0, 0}, {16, 0}, {32, 0}, {48, 0}}},
        LayoutCase{"ThreeColumns", {"--columns", "3"}, 48, 40, {{0, 0}, {16, 0}, {32, 0}, {0, 20}}},
        LayoutCase{
            "PaddedGrid", {"--columns", "2", "--padding", "1"}, 36, 44, {{1, 1}, {19, 1}, {1, 23}, {19, 23}}},
        LayoutCase{"PaddedRow", {"--padding", "2"}, 80, 24, {{2, 2}, {22, 2}, {42, 2}, {62, 2}}},
        LayoutCase{"Vertical", {"--vertical"}, 16, 80, {{0, 0}, {0, 20}, {0, 40}, {0, 60}}}),
    glyphmason::testing::caseName);

TEST_F(CliToolbar, StateStripsAreTheStripInTheButtonsLooks) {
    // Three columns for four pictures leave two empty places, so the state strips are also checked
    // where the strip shows nothing.
    const CliResult result =
        exportPictures({"-o", "tb.png", "--sizes", "16,24", "--columns", "3", "--disabled", "--hot"});
    ASSERT_EQ(result.status, 0) << result.err;

    for (const std::string size : {"16", "24"}) {
        const Pixels normal = read("tb-" + size + ".png", folder);
        const Pixels disabled = read("tb-" + size + "-disabled.png", folder);
        const Pixels hot = read("tb-" + size + "-hot.png", folder);
        ASSERT_EQ(disabled.width, normal.width);
        ASSERT_EQ(hot.height, normal.height);
        int wrong = 0;
        int halfSeen = 0;
        for (int y = 0; y < normal.height; ++y) {
            for (int x = 0; x < normal.width; ++x) {
                const Rgba n = normal.at(x, y);
                // A fully transparent pixel has no visible colour, so only its alpha is compared:
                // it must stay transparent in both looks.
                if (n[3] == 0) {
                    wrong += disabled.at(x, y)[3] != 0 || hot.at(x, y)[3] != 0;
                    continue;
                }
                // The weights add up to 1024, so the shift by 10 scales the sum back to 0 to 255.
                // For (100, 200, 40) the sum is 155480 and the grey 151.
                const int grey = (306 * n[0] + 601 * n[1] + 117 * n[2]) >> 10;
                // The disabled look moves the grey halfway to white and halves the alpha: 151
                // becomes 151 + 104 / 2 = 203, and an alpha of 255 becomes 127. Integer division
                // rounds down, and the comparison is exact.
                const auto light = std::uint8_t(grey + (255 - grey) / 2);
                wrong += disabled.at(x, y) != Rgba{light, light, light, std::uint8_t(n[3] / 2)};
                // The hot look moves each channel a quarter of the way to white and keeps the
                // alpha: 100 becomes 100 + 155 / 4 = 138, and 255 stays 255.
                const auto brighter = [](std::uint8_t v) { return std::uint8_t(v + (255 - v) / 4); };
                wrong += hot.at(x, y) != Rgba{brighter(n[0]), brighter(n[1]), brighter(n[2]), n[3]};
                // Counts the opaque pixels of the normal strip. Without at least one, a strip that
                // came out empty would pass with nothing wrong.
                halfSeen += n[3] == 255;
            }
        }
        EXPECT_EQ(wrong, 0) << size;
        EXPECT_GT(halfSeen, 0) << size;
    }
}

TEST_F(CliToolbar, TheManifestNamesEveryStripAndCell) {
    // The quotes in the name have to be escaped in the JSON, or jq could not parse the manifest.
    writePicture(folder.file("say \"hi\".png"), 16, 16, [](int, int) { return Rgb{1, 2, 3}; });
    const CliResult result = run({"export", "say \"hi\".png", "--vertical", "-o", "out/tb.png", "--sizes",
                                  "16,24", "--hot", "--manifest", "tb.json"});
    // The program does not create the output folder, so the first run fails; the same command
    // succeeds once the folder exists.
    ASSERT_EQ(result.status, 1) << "the folder out does not exist";
    std::filesystem::create_directory(folder.path() / "out");
    const CliResult written = run({"export", "say \"hi\".png", "--vertical", "-o", "out/tb.png", "--sizes",
                                   "16,24", "--hot", "--manifest", "tb.json"});
    ASSERT_EQ(written.status, 0) << written.err;

    // The comma in the filter prints each value on its own line: one column, one row, no padding,
    // and two strips for the two sizes.
    EXPECT_EQ(jq(".columns, .rows, .padding, (.strips | length)", "tb.json"), "1\n1\n0\n2\n");
    // Only --hot was asked for, so the disabled strip is null in both entries.
    EXPECT_EQ(
        jq(".strips[] | \"\\(.file) \\(.disabled) \\(.hot) \\(.cellWidth)x\\(.cellHeight)\"", "tb.json"),
        "out/tb-16.png null out/tb-16-hot.png 16x16\nout/tb-24.png null out/tb-24-hot.png 24x24\n");
    // The manifest's ID keeps the blank and the quotes of the name, in capitals. The picture was
    // given by its bare name, but the source carries the folder as well.
    EXPECT_EQ(jq(".strips[1].cells[0] | \"\\(.index)|\\(.id)|\\(.source)|\\(.frame)\"", "tb.json"),
              "0|CMD_SAY \"HI\"|" + folder.file("say \"hi\".png") + "|0\n");
}

TEST_F(CliToolbar, TheHeaderCompilesAsCAndCpp) {
    // Each name is a problem for an identifier: a blank, a digit in front, and open.bmp, which
    // would give the same ID as open.png and therefore gets the suffix _2.
    for (const std::string name : {"open.png", "open file.png", "2go.png", "open.bmp"}) {
        writePicture(folder.file(name), 16, 16, [](int, int) { return Rgb{9, 9, 9}; });
    }
    const CliResult result = run({"export", "open.png", "open file.png", "2go.png", "open.bmp", "-o",
                                  "tb.png", "--sizes", "16,24x32", "--header", "tb.h"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The header is included twice to show that a repeated inclusion does no harm, and the enum is
    // used by its tag so that the type is checked along with the values.
    std::ofstream(folder.file("main.c"))
        << "#include \"tb.h\"\n#include \"tb.h\"\n#include <stdio.h>\n"
           "int main(void) {\n"
           "    enum TB_CELL last = TB_CMD_OPEN_2;\n"
           "    printf(\"%d %d %d %d %d %d %d %d %d %d %d %d\\n\", TB_CMD_OPEN, TB_CMD_OPEN_FILE, "
           "TB_CMD_2GO, "
           "(int)last,\n"
           "           TB_CELL_COUNT, TB_CELL_WIDTH, TB_CELL_HEIGHT, TB_SIZE_COUNT, TB_CELL_WIDTH_0,\n"
           "           TB_CELL_HEIGHT_0, TB_CELL_WIDTH_1, TB_CELL_HEIGHT_1);\n"
           "    return 0;\n}\n";
    std::filesystem::copy_file(folder.file("main.c"), folder.file("main.cpp"));
    // Warnings are errors here, so the header must be free of them under both strict standards.
    // The output name has to stay the last argument, because the loop below runs the program by
    // it.
    const std::vector<std::vector<std::string>> compilers = {
        {"cc", "-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror", "main.c", "-o", "from-c"},
        {"c++", "-std=c++11", "-Wall", "-Wextra", "-pedantic", "-Werror", "main.cpp", "-o", "from-cpp"}};
    for (const auto& compile : compilers) {
        const CliResult built = runProgram(compile[0], {compile.begin() + 1, compile.end()}, folder.path());
        ASSERT_EQ(built.status, 0) << compile[0] << ": " << built.err;
        const CliResult values = runProgram("./" + compile.back(), {}, folder.path());
        // In print order: the IDs 0 to 3, the cell count 4, the cell size 16 x 16, the size count
        // 2, then the sizes by index, 16 x 16 and 24 x 32. The names without an index hold the
        // first size.
        EXPECT_EQ(values.out, "0 1 2 3 4 16 16 2 16 16 24 32\n") << compile[0];
    }
}

TEST_F(CliToolbar, TheResourceScriptHasABitmapAndAToolbarPerSize) {
    const CliResult result =
        exportPictures({"-o", "tb.bmp", "--sizes", "16,24x32", "--disabled", "--rc", "tb.rc"});
    ASSERT_EQ(result.status, 0) << result.err;

    // The whole script is compared line by line, so order, blank lines and indentation count. Each
    // size has its own names and its own button list, while the disabled strip gets a BITMAP but
    // no toolbar data. The empty last entry is a real blank line at the end of the file.
    const std::vector<std::string> expected = {
        "/* The toolbar's bitmaps and buttons, with the IDs of tb-resource.h. */",
        "#include \"tb-resource.h\"",
        "",
        "IDR_TB_16 BITMAP \"tb-16.bmp\"",
        "IDR_TB_16_DISABLED BITMAP \"tb-16-disabled.bmp\"",
        "",
        "/* Its TOOLBAR resource, as the data of its type: version 1, the cell width and height, the",
        "   number of buttons and their command IDs. */",
        "IDR_TB_16 241",
        "BEGIN",
        "    1, 16, 16, 4,",
        "    ID_TB_CMD_OPEN,",
        "    ID_TB_CMD_SAVE,",
        "    ID_TB_CMD_CUT,",
        "    ID_TB_CMD_PASTE",
        "END",
        "",
        "IDR_TB_24X32 BITMAP \"tb-24x32.bmp\"",
        "IDR_TB_24X32_DISABLED BITMAP \"tb-24x32-disabled.bmp\"",
        "",
        "/* Its TOOLBAR resource, as the data of its type: version 1, the cell width and height, the",
        "   number of buttons and their command IDs. */",
        "IDR_TB_24X32 241",
        "BEGIN",
        "    1, 24, 32, 4,",
        "    ID_TB_CMD_OPEN,",
        "    ID_TB_CMD_SAVE,",
        "    ID_TB_CMD_CUT,",
        "    ID_TB_CMD_PASTE",
        "END",
        "",
    };
    EXPECT_EQ(linesOf(readText(folder.file("tb.rc"))), expected);
    // Four cells of 24 give 96, which shows that the bitmap the script names was written in the
    // right size.
    EXPECT_EQ(read("tb-24x32-disabled.bmp", folder).width, 96);
}

TEST_F(CliToolbar, AManifestThatCannotBeWrittenIsReported) {
    // The folder missing does not exist, so the header cannot be opened. The message names the
    // strip, then the file that failed, then the system's reason.
    const CliResult result = exportPictures({"-o", "tb.png", "--header", "missing/tb.h"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "glyphmason-cli: tb.png: Could not write missing/tb.h: No such file or directory\n");
}

} // namespace
} // namespace glyphmason::cli::testing
