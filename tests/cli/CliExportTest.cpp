/*
 * Checks the export command from end to end: the program runs in a scratch folder, and the strip
 * it writes is decoded and examined. Some tests build the same working set in this process,
 * compose it with the core and the window's starting controls, and expect equal pixels, so the
 * program and the core have to agree. Others look at chosen pixels, sizes and the files left in
 * the folder. The failure tests check the exit status, 2 for a usage error and 1 for bad input,
 * together with the message and that no output appears.
 */
#include "CliTestSupport.h"

#include "effects/Effects.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"
#include "workspace/WorkspaceFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace glyphmason::cli::testing {
namespace {

using imaging::Raster;
using imaging::Rgb;

constexpr Rgb red{255, 0, 0};
constexpr Rgb blue{0, 0, 255};
// What an opaque strip shows where no picture covers it, unless --background names another colour.
constexpr Rgb windowBackground{225, 222, 212};

// A picture with detail for the resampling to change: a checkerboard with a see-through top band.
void writeDetailedPicture(const std::string& path, int size) {
    // The first function gives the colour and the second the alpha, which is 0 in rows 0 to 3 and
    // 255 below.
    writePicture(
        path, size, size,
        [](int x, int y) {
            // Tiles are 3 pixels wide and high. Pixel (3, 0) is in tile 1 + 0, odd, so red; pixel
            // (1, 0) is in tile 0, even, so it takes the gradient colour {8, 200, 0}. The gradient
            // makes neighbouring pixels differ inside a tile too.
            return (x / 3 + y / 3) % 2 ? red : Rgb{std::uint8_t(x * 8 % 256), 200, std::uint8_t(y * 8 % 256)};
        },
        [](int, int y) { return std::uint8_t(y < 4 ? 0 : 255); });
}

class CliExport : public ::testing::Test {
protected:
    glyphmason::testing::TempDir folder;
    // Holds the strips composed by the core, apart from the folder the program works in, so that
    // neither overwrites the other's strip.png.
    glyphmason::testing::TempDir reference;

    CliResult run(const std::vector<std::string>& arguments) { return runCli(arguments, folder.path()); }
    // Decodes the file anew at each call, so it shows the latest run's strip.
    Raster strip(const std::string& name = "strip.png") { return decodePicture(folder.file(name)); }
};

TEST_F(CliExport, AStripTheFormatCannotHoldIsRefusedBeforeAnyPictureIsDecoded) {
    // Not a picture at all: decoding it would fail with a message of its own.
    std::ofstream(folder.file("broken.png")) << "not a picture";
    std::vector<std::string> arguments{"export"};
    // 257 cells of 256 pixels give a strip 65792 wide, over the GIF limit of 65535. The same
    // broken file serves for all of them, since the size follows from the count alone.
    arguments.insert(arguments.end(), 257, "broken.png");
    // Options and their values in turn, placed after the pictures.
    for (const char* option : {"--cx", "256", "-o", "strip.gif"}) {
        arguments.push_back(option);
    }

    const auto result = run(arguments);

    EXPECT_EQ(result.status, 1);
    // The message is about the strip and not about broken.png, which shows that the size was
    // checked first. The height 24 is the default cell height.
    EXPECT_EQ(result.err,
              "glyphmason-cli: strip.gif: Export failed: a GIF picture holds at most 65535 pixels a "
              "side, the strip would be 65792 x 24\n");
    EXPECT_FALSE(std::filesystem::exists(folder.file("strip.gif")));
}

TEST_F(CliExport, PicturesGiveTheSamePixelsAsTheCore) {
    // One picture larger than the default 24-pixel cell and one smaller, so the comparison covers
    // shrinking and enlarging.
    writeDetailedPicture(folder.file("open.png"), 32);
    writePicture(folder.file("save.bmp"), 16, 16, [](int x, int) { return x < 8 ? blue : red; });

    const auto result = run({"export", "open.png", "save.bmp", "-o", "strip.png"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");

    session::WorkingSet workingSet;
    ASSERT_TRUE(workingSet.list.addFile(folder.file("open.png")));
    ASSERT_TRUE(workingSet.list.addFile(folder.file("save.bmp")));
    // Left at their starting values, to match a run without options.
    WindowStartControls controls;
    const auto expected = composeWithCore(workingSet, controls, reference.file("strip.png"));
    expectSamePixels(strip(), expected);
    // Two cells of 24.
    EXPECT_EQ(strip().width(), 48);
}

TEST_F(CliExport, AWorkspaceGivesItsCheckedItemsWithEffectsAndFrames) {
    writeDetailedPicture(folder.file("open.png"), 32);
    writePicture(folder.file("save.bmp"), 16, 16, [](int x, int) { return x < 8 ? blue : red; });
    writeGif(folder.file("anim.gif"), 3);
    {
        // The set lives in this block alone. What is compared later is loaded from the file, so it
        // has passed through saving and loading as the program's own input does.
        session::WorkingSet made;
        auto& list = made.list;
        ASSERT_TRUE(list.addFile(folder.file("open.png")));
        ASSERT_TRUE(list.addFile(folder.file("save.bmp")));
        // The same file a second time is accepted and makes an item of its own. This one is
        // unchecked below and must not appear in the strip.
        ASSERT_TRUE(list.addFile(folder.file("save.bmp")));
        ASSERT_TRUE(list.addFile(folder.file("anim.gif")));
        auto& items = list.items();
        // Creates each effect from this set's own defaults and identifiers, so all the effects
        // added here share one source of ids.
        const auto effect = [&](model::EffectKind kind) {
            return effects::createEffect(kind, made.effectDefaults, made.effectIds);
        };
        ASSERT_TRUE(effects::addEffect(items[0], effect(model::EffectKind::Negative), 0, true, &items));
        // Two effects on one item, so their order matters to the file as well as their kinds.
        ASSERT_TRUE(effects::addEffect(items[1], effect(model::EffectKind::Rotate), 1, true, &items));
        ASSERT_TRUE(effects::addEffect(items[1], effect(model::EffectKind::GrayScale), 1, true, &items));
        items[2].checked = false;
        auto usedFrame = effect(model::EffectKind::UsedFrame);
        // Frames count from 0, so 2 is the last of the three in the animation.
        usedFrame.parameters = {std::int32_t{2}};
        ASSERT_TRUE(effects::addEffect(items[3], usedFrame, 3, true, &items));
        // Adding the effect has already moved the item to that frame; without this the later pixel
        // check would say nothing about the effect.
        ASSERT_EQ(items[3].frame, 2);
        ASSERT_EQ(workspace::saveWorkspaceTo(made, folder.file("set.jex")), workspace::SaveStatus::Success);
    }

    const auto result = run({"export", "set.jex", "-o", "strip.png"});
    ASSERT_EQ(result.status, 0) << result.err;

    session::WorkingSet loaded;
    ASSERT_EQ(workspace::loadWorkspaceFrom(loaded, folder.file("set.jex")), workspace::LoadStatus::Success);
    WindowStartControls controls;
    const auto expected = composeWithCore(loaded, controls, reference.file("strip.png"));
    expectSamePixels(strip(), expected);
    // Four items less the unchecked one leave three cells, 72 pixels. The animation's cell covers
    // columns 48 to 71, so column 60 below is its middle.
    EXPECT_EQ(strip().width(), 3 * 24);
    // The used frame is the third grey, not the first.
    EXPECT_NE(strip().pixel(60, 12), decodePicture(folder.file("anim.gif")).pixel(0, 0));
}

TEST_F(CliExport, EachInterpolationNameIsItsEntryOfTheWindowsBox) {
    // Enlarged: shrinking averages with every method but nearest.
    writeDetailedPicture(folder.file("open.png"), 10);
    session::WorkingSet workingSet;
    ASSERT_TRUE(workingSet.list.addFile(folder.file("open.png")));
    // The order is the rule under test: a name's place here is its index in the window's box, so
    // "nearest" is 0 and "bicubic" is 3. A name added or moved must keep that match.
    const std::vector<std::string> names = {"nearest",  "bilinear", "bilinear2", "bicubic",
                                            "bicubic2", "bspline",  "lanczos",   "hermite"};
    for (std::size_t index = 0; index < names.size(); ++index) {
        // Names the method in a failure message, since all the rounds share the same checks.
        SCOPED_TRACE(names[index]);
        const auto result = run({"export", "open.png", "-o", "strip.png", "--interpolation", names[index]});
        ASSERT_EQ(result.status, 0) << result.err;
        WindowStartControls controls;
        controls.interpolation = static_cast<int>(index);
        expectSamePixels(strip(), composeWithCore(workingSet, controls, reference.file("strip.png")));
    }
    // Guards the loop above, which would also pass if the method were ignored on both sides. The
    // second run gives no --interpolation, so the default is compared with nearest.
    run({"export", "open.png", "-o", "nearest.png", "--interpolation", "nearest"});
    run({"export", "open.png", "-o", "bicubic.png"});
    EXPECT_NE(strip("nearest.png").pixels(), strip("bicubic.png").pixels());
}

// One export of a 16 x 16 picture (red left half, blue right half, top four rows see-through) with
// the options of the case, and what they must change.
struct OptionCase {
    std::string name;
    std::vector<std::string> options;
    // The strip's file name; its extension chooses the format, as s.bmp does for the indexed case.
    std::string target;
    // Gets the decoded strip, and the folder for cases that look at the files beside it.
    std::function<void(const Raster& strip, const glyphmason::testing::TempDir& folder)> check;

    // GoogleTest finds this by argument-dependent lookup and prints the name; otherwise it would
    // fall back to dumping the bytes of the struct.
    friend void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }
};

class CliExportOption : public ::testing::TestWithParam<OptionCase> {};

TEST_P(CliExportOption, ChangesWhatItNames) {
    // A new folder for each case, so the checks on its files see one run's output.
    glyphmason::testing::TempDir folder;
    writePicture(
        folder.file("p.png"), 16, 16, [](int x, int) { return x < 8 ? red : blue; },
        [](int, int y) { return std::uint8_t(y < 4 ? 0 : 255); });
    std::vector<std::string> arguments = {"export", "p.png", "-o", GetParam().target};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    const auto result = runCli(arguments, folder.path());
    ASSERT_EQ(result.status, 0) << result.err;
    GetParam().check(decodePicture(folder.file(GetParam().target)), folder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliExportOption,
    ::testing::Values(
        OptionCase{"defaults",
                   {},
                   "s.png",
                   [](const Raster& strip, const auto& folder) {
                       EXPECT_EQ(strip.width(), 24);
                       EXPECT_EQ(strip.height(), 24);
                       // The 16-pixel picture grows by half to fill 24, so its four see-through
                       // rows cover about the first six of the cell and its colours meet at column
                       // 12. The pixels tested keep away from those edges, where resampling mixes
                       // values.
                       EXPECT_EQ(strip.alphaAt(12, 0), 0); // transparent on
                       EXPECT_EQ(strip.alphaAt(12, 20), 255);
                       EXPECT_EQ(strip.pixel(2, 20), red); // stretched over the whole cell
                       EXPECT_EQ(strip.pixel(21, 20), blue);
                       // Without --cells, nothing is written beside the strip.
                       EXPECT_EQ(filesIn(folder.path()), (std::set<std::string>{"p.png", "s.png"}));
                   }},
        OptionCase{"cx",
                   {"--cx", "32"},
                   "s.png",
                   [](const Raster& strip, const auto&) {
                       EXPECT_EQ(strip.width(), 32);
                       EXPECT_EQ(strip.height(), 24);
                   }},
        OptionCase{"cy",
                   {"--cy", "20"},
                   "s.png",
                   [](const Raster& strip, const auto&) {
                       EXPECT_EQ(strip.width(), 24);
                       EXPECT_EQ(strip.height(), 20);
                   }},
        OptionCase{"bpp",
                   {"--bpp", "8"},
                   "s.bmp",
                   [](const Raster& strip, const auto&) {
                       // Eight bits mean a palette, and the red must still come back exactly from
                       // it.
                       EXPECT_TRUE(strip.isIndexed());
                       EXPECT_EQ(strip.pixel(2, 20), red);
                   }},
        OptionCase{"opaque",
                   {"--opaque"},
                   "s.png",
                   [](const Raster& strip, const auto&) {
                       EXPECT_FALSE(strip.hasAlpha());
                       // Row 0 lies in the see-through band, so the background shows there.
                       EXPECT_EQ(strip.pixel(12, 0), windowBackground);
                   }},
        OptionCase{"background",
                   {"--background", "102030", "--opaque"},
                   "s.png",
                   [](const Raster& strip, const auto&) {
                       // The value is read as hexadecimal RRGGBB: 10, 20 and 30 are 16, 32 and 48.
                       EXPECT_EQ(strip.pixel(12, 0), (Rgb{16, 32, 48}));
                   }},
        OptionCase{"transparent",
                   {"--opaque", "--transparent"},
                   "s.png",
                   [](const Raster& strip, const auto&) { EXPECT_EQ(strip.alphaAt(12, 0), 0); }},
        OptionCase{
            "cells",
            {"--cells"},
            "s.png",
            [](const Raster&, const auto& folder) {
                // The cell's file takes the item's name, CMD_ and the picture's name in capitals,
                // so p.png gives CMD_P.png.
                EXPECT_EQ(filesIn(folder.path()), (std::set<std::string>{"p.png", "s.png", "CMD_P.png"}));
                EXPECT_EQ(decodePicture(folder.file("CMD_P.png")).width(), 24);
            }},
        OptionCase{"noAutoResize",
                   {"--no-auto-resize", "--opaque"},
                   "s.png",
                   [](const Raster& strip, const auto&) {
                       // Kept at 16 x 16 and centred: columns 4 to 19.
                       EXPECT_EQ(strip.pixel(2, 20), windowBackground);
                       // Both points are in the picture's last row: row 19 less the margin of 4 is
                       // row 15. Column 5 is the picture's column 1, red, and column 18 its column
                       // 14, blue.
                       EXPECT_EQ(strip.pixel(5, 19), red);
                       EXPECT_EQ(strip.pixel(18, 19), blue);
                       EXPECT_EQ(strip.pixel(21, 20), windowBackground);
                   }},
        OptionCase{"noAutoCenter",
                   {"--no-auto-resize", "--no-auto-center", "--opaque"},
                   "s.png",
                   [](const Raster& strip, const auto&) {
                       // Kept at 16 x 16 at the cell's top-left corner.
                       EXPECT_EQ(strip.pixel(1, 15), red);
                       EXPECT_EQ(strip.pixel(15, 15), blue);
                       // Two columns past the picture's right edge; the next check is two rows
                       // below its bottom edge. Both would be covered if the picture were still
                       // centred.
                       EXPECT_EQ(strip.pixel(18, 15), windowBackground);
                       EXPECT_EQ(strip.pixel(5, 18), windowBackground);
                   }}),
    glyphmason::testing::caseName);

TEST_F(CliExport, AnOptionValueOutOfRangeIsAUsageErrorBeforeAnyPictureIsRead) {
    struct Case {
        std::vector<std::string> option;
        std::string reason;
    };
    // Values on both sides of the 16 to 256 range, a zero, and a depth one past the highest.
    for (const auto& c : {Case{{"--cx", "300"}, "--cx must be 16 to 256, not '300'"},
                          Case{{"--cx", "0"}, "--cx must be 16 to 256, not '0'"},
                          Case{{"--cy", "8"}, "--cy must be 16 to 256, not '8'"},
                          Case{{"--bpp", "33"}, "--bpp must be 1, 4 or 8 to 32, not '33'"}}) {
        // The picture does not exist: a run that read it would say so.
        std::vector<std::string> arguments{"export", "gone.png", "-o", "strip.png", "--cells"};
        // With --cells in the list, a run that went ahead could leave cell files as well as the
        // strip, and the empty folder rules out both.
        arguments.insert(arguments.end(), c.option.begin(), c.option.end());
        const auto result = run(arguments);
        EXPECT_EQ(result.status, 2) << c.reason;
        EXPECT_EQ(result.err,
                  "glyphmason-cli: " + c.reason + "\nTry 'glyphmason-cli --help' for more information.\n");
        // The test puts nothing in the folder and all cases share it, so a file left by any run
        // fails the check.
        EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << c.reason;
    }
}

// Bad input: one message on standard error, status 1, and nothing written.
class CliExportBadInput : public ::testing::TestWithParam<FailureCase> {};

// The inputs for all the cases are made each time, and each case uses those it names.
TEST_P(CliExportBadInput, GivesItsMessageAndWritesNothing) {
    glyphmason::testing::TempDir folder;
    writePicture(folder.file("p.png"), 16, 16, [](int, int) { return red; });
    writePicture(folder.file("q.png"), 16, 16, [](int, int) { return blue; });
    std::ofstream(folder.file("icon.xyz")) << "not a picture";
    std::ofstream(folder.file("broken.png")) << "not a picture";
    // Opening the stream creates the file; nothing is written, so it stays at zero bytes.
    const std::ofstream emptyFile(folder.file("empty.png"));
    // A workspace whose magic reads JEY.
    const unsigned char badMagic[] = {0x02, 0x00, 0x00, 0x00, 0x25, 0x22, 0xac, 0x80, 0x46, 0x20, 0x00};
    // Written with an explicit length because the data holds zero bytes, which would end it early
    // if it were taken as text.
    std::ofstream(folder.file("damaged.jex"), std::ios::binary)
        .write(reinterpret_cast<const char*>(badMagic), sizeof badMagic);
    expectFailsWritingNothing(GetParam(), folder.path());
}

// Messages are compared whole. The unknown strip extension is tried with --cells, since cell files
// could otherwise be written before the strip's name is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliExportBadInput,
    ::testing::Values(
        FailureCase{"missingPicture",
                    {"export", "p.png", "gone.png", "-o", "s.png"},
                    "glyphmason-cli: gone.png: no such file\n"},
        FailureCase{"missingWorkspace",
                    {"export", "gone.jex", "-o", "s.png"},
                    "glyphmason-cli: gone.jex: no such file\n"},
        FailureCase{"unknownPictureExtension",
                    {"export", "icon.xyz", "-o", "s.png"},
                    "glyphmason-cli: icon.xyz: Unknown format found!\n"},
        FailureCase{"undecodablePicture",
                    {"export", "broken.png", "-o", "s.png"},
                    "glyphmason-cli: broken.png: cannot be decoded as a .png picture\n"},
        FailureCase{
            "unreadablePicture",
            {"export", "empty.png", "-o", "s.png"},
            "glyphmason-cli: empty.png: cannot be read (missing, empty, too large or not a regular file)\n"},
        FailureCase{"unknownStripExtension",
                    {"export", "p.png", "-o", "s.xyz", "--cells"},
                    "glyphmason-cli: s.xyz: Unknown format found!\n"},
        FailureCase{"damagedWorkspace",
                    {"export", "damaged.jex", "-o", "s.png"},
                    "glyphmason-cli: damaged.jex: Load workspace failed (02)!\n"},
        FailureCase{"noFolder",
                    {"export", "p.png", "-o", "no/such/folder/s.png"},
                    "glyphmason-cli: no/such/folder/s.png: Export failed: No such file or directory\n"}),
    glyphmason::testing::caseName);

TEST_F(CliExport, AWorkspaceItemWithoutItsPictureIsWarnedOfAndLeavesItsCellEmpty) {
    writePicture(folder.file("p.png"), 16, 16, [](int, int) { return red; });
    writePicture(folder.file("q.png"), 16, 16, [](int, int) { return blue; });
    // Made while both pictures exist, because the workspace must list q.png before it is removed.
    ASSERT_EQ(run({"new", "set.jex", "p.png", "q.png"}).status, 0);
    std::filesystem::remove(folder.file("q.png"));

    const auto result = run({"export", "set.jex", "-o", "strip.png", "--opaque"});
    // A lost picture in a workspace is a warning and the export succeeds, whereas a missing
    // picture named on the command line fails with status 1.
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "glyphmason-cli: warning: " + folder.file("q.png") +
                              ": cannot be decoded, so the item CMD_Q has no picture\n");
    EXPECT_EQ(strip().pixel(4, 4), red);
    // Column 28 is column 4 of the second cell. The cell keeps its place, so the items after a
    // missing one would not shift in the strip.
    EXPECT_EQ(strip().pixel(28, 4), windowBackground);
}

TEST_F(CliExport, UsageErrorsGiveStatusTwoAndWriteNothing) {
    writePicture(folder.file("p.png"), 16, 16, [](int, int) { return red; });
    // No command at all, an export without an output, and an interpolation name that does not
    // exist.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {}, {"export", "p.png"}, {"export", "p.png", "-o", "s.png", "--interpolation", "smooth"}}) {
        const auto result = run(arguments);
        EXPECT_EQ(result.status, 2);
        // Looks for the closing hint alone, as the text before it differs from case to case.
        EXPECT_NE(result.err.find("Try 'glyphmason-cli --help' for more information."), std::string::npos);
    }
    EXPECT_EQ(filesIn(folder.path()), std::set<std::string>{"p.png"});
}

} // namespace
} // namespace glyphmason::cli::testing
