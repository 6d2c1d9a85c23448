/*
 * Checks the handling of paths as plain text: which format an extension stands for, how a path
 * falls into drive, directory, title and extension, and which patterns the file filters offer. No
 * file is created, so a format here says nothing about a file's content. Drive letters and
 * backslashes stand beside slash paths, and both styles must be understood on whichever platform
 * the tests run.
 */
#include "model/PictureFormats.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace glyphmason::model {
namespace {

using imaging::ImageFormat;

struct FormatCase {
    const char* name;
    std::string path;
    ImageFormat format;
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

class FormatFromPathTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFromPathTest, ChoosesTheFormatFromTheExtensionAlone) {
    EXPECT_EQ(formatFromPath(GetParam().path), GetParam().format) << GetParam().path;
}

// Several extensions share a format, and similar ones can differ: .j2k gives Jp2 but .j2c gives
// Jpc, and .emf gives Wmf. The filter patterns tested at the end list the same extensions, so a
// new one belongs in both places.
INSTANTIATE_TEST_SUITE_P(
    EveryExtension, FormatFromPathTest,
    ::testing::Values(
        FormatCase{"Bmp", "a.bmp", ImageFormat::Bmp}, FormatCase{"Jpg", "a.jpg", ImageFormat::Jpeg},
        FormatCase{"Jpeg", "a.jpeg", ImageFormat::Jpeg}, FormatCase{"Gif", "a.gif", ImageFormat::Gif},
        FormatCase{"Png", "a.png", ImageFormat::Png}, FormatCase{"Ico", "a.ico", ImageFormat::Ico},
        FormatCase{"Tiff", "a.tiff", ImageFormat::Tiff}, FormatCase{"Tif", "a.tif", ImageFormat::Tiff},
        FormatCase{"Tga", "a.tga", ImageFormat::Tga}, FormatCase{"Pcx", "a.pcx", ImageFormat::Pcx},
        FormatCase{"Wbmp", "a.wbmp", ImageFormat::Wbmp}, FormatCase{"Wmf", "a.wmf", ImageFormat::Wmf},
        FormatCase{"Emf", "a.emf", ImageFormat::Wmf}, FormatCase{"Jp2", "a.jp2", ImageFormat::Jp2},
        FormatCase{"J2k", "a.j2k", ImageFormat::Jp2}, FormatCase{"Jpc", "a.jpc", ImageFormat::Jpc},
        FormatCase{"J2c", "a.j2c", ImageFormat::Jpc}, FormatCase{"Pgx", "a.pgx", ImageFormat::Pgx},
        FormatCase{"Ras", "a.ras", ImageFormat::Ras}, FormatCase{"Pnm", "a.pnm", ImageFormat::Pnm},
        FormatCase{"Pgm", "a.pgm", ImageFormat::Pnm}, FormatCase{"Ppm", "a.ppm", ImageFormat::Pnm},
        FormatCase{"Svg", "a.svg", ImageFormat::Svg}, FormatCase{"Svgz", "a.SVGZ", ImageFormat::Svg},
        FormatCase{"Webp", "a.webp", ImageFormat::Webp}, FormatCase{"Mng", "a.mng", ImageFormat::Mng},
        FormatCase{"Jng", "a.jng", ImageFormat::Jng}, FormatCase{"Jbg", "a.jbg", ImageFormat::Jbig}),
    glyphmason::testing::caseName);

// Runs the same test body on awkward names. Only the last extension counts, so "photo.jpeg.bak"
// has no format, and a trailing space is not trimmed. In the non-ASCII case a two-byte letter
// stands before "MF", and it must not be folded into a plain e, which would make it .emf.
INSTANTIATE_TEST_SUITE_P(
    Names, FormatFromPathTest,
    ::testing::Values(FormatCase{"CapitalsAfterADrive", "C:\\Pictures\\PHOTO.JPEG", ImageFormat::Jpeg},
                      FormatCase{"FolderPath", "/home/u/photo.jpeg", ImageFormat::Jpeg},
                      FormatCase{"LastExtensionCounts", "photo.jpeg.bak", ImageFormat::None},
                      FormatCase{"NoExtension", "photo", ImageFormat::None},
                      FormatCase{"Empty", "", ImageFormat::None},
                      FormatCase{"DotInTheFolder", "dir.png/photo", ImageFormat::None},
                      FormatCase{"DriveAndExtensionOnly", "C:.png", ImageFormat::Png},
                      FormatCase{"JbigIsNotAnExtension", "a.jbig", ImageFormat::None},
                      FormatCase{"TrailingSpace", "a.png ", ImageFormat::None},
                      FormatCase{"NonAsciiExtension", "a.\xc3\x89MF", ImageFormat::None}),
    glyphmason::testing::caseName);

struct SplitCase {
    const char* name;
    std::string path;
    PathParts parts;
};

void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << c.name;
}

class SplitPathTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPathTest, GivesFourPartsThatJoinBackToThePath) {
    const SplitCase& c = GetParam();
    const PathParts parts = splitPath(c.path);
    EXPECT_EQ(parts.drive, c.parts.drive);
    EXPECT_EQ(parts.directory, c.parts.directory);
    EXPECT_EQ(parts.title, c.parts.title);
    EXPECT_EQ(parts.extension, c.parts.extension);
    // Joining must give back the path byte for byte, so no part may drop its separator: the
    // directory keeps its closing slash and the extension its dot.
    EXPECT_EQ(parts.drive + parts.directory + parts.title + parts.extension, c.path);
}

// A drive is one letter and a colon, so in "ab:c.png" the colon stays in the title. The directory
// runs up to the last slash or backslash, and the extension starts at the last dot after it:
// "dir.d\\mixed/name" has none, while ".hidden" is all extension with an empty title.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitPathTest,
    ::testing::Values(
        SplitCase{"DriveFolderTitleAndExtension",
                  "C:\\Icons\\file open.png",
                  {"C:", "\\Icons\\", "file open", ".png"}},
        SplitCase{"DotInTheTitle", "/tmp/x/a.b.bmp", {"", "/tmp/x/", "a.b", ".bmp"}},
        SplitCase{"DriveWithoutFolder", "C:a.gif", {"C:", "", "a", ".gif"}},
        SplitCase{"MixedSeparatorsNoExtension", "dir.d\\mixed/name", {"", "dir.d\\mixed/", "name", ""}},
        SplitCase{"OnlyAnExtension", "/tmp/.hidden", {"", "/tmp/", "", ".hidden"}},
        SplitCase{"FolderOnly", "/tmp/dir/", {"", "/tmp/dir/", "", ""}},
        SplitCase{"Empty", "", {"", "", "", ""}},
        SplitCase{"ColonAfterTwoLetters", "ab:c.png", {"", "", "ab:c", ".png"}}),
    glyphmason::testing::caseName);

TEST(PictureFileFiltersTest, OffersThePictureTypesFirstThenAllFiles) {
    const auto& filters = pictureFileFilters();
    // Stops the test on a wrong size, because the lines below index both entries.
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].text, "Images Support (*.bmp;*.gif;*.jpg;...)");
    // Compared as one string, so the order of the patterns and the semicolons between them matter
    // too. The visible text names just three of them and ends in dots, so adding a pattern leaves
    // it unchanged.
    EXPECT_EQ(
        filters[0].patterns,
        "*.bmp;*.gif;*.jpg;*.jpeg;*.png;*.ico;*.mng;*.jng;*.tiff;*.tif;*.tga;*.pcx;"
        "*.wbmp;*.wmf;*.emf;*.j2k;*.jp2;*.jbg;*.jpc;*.j2c;*.pgx;*.ras;*.pnm;*.pgm;*.ppm;*.svg;*.svgz;*.webp");
    EXPECT_EQ(filters[1].text, "All Files (*.*)");
    EXPECT_EQ(filters[1].patterns, "*.*");
}

} // namespace
} // namespace glyphmason::model
