#include "model/PictureFormats.h"

#include <gtest/gtest.h>

#include <string>

namespace glyphmason::model {
namespace {

using imaging::ImageFormat;

struct FormatCase {
    std::string path;
    ImageFormat format;
};

class FormatFromPathTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFromPathTest, ChoosesTheFormatFromTheExtensionAlone) {
    EXPECT_EQ(formatFromPath(GetParam().path), GetParam().format) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    EveryExtension, FormatFromPathTest,
    ::testing::Values(FormatCase{"a.bmp", ImageFormat::Bmp}, FormatCase{"a.jpg", ImageFormat::Jpeg},
                      FormatCase{"a.jpeg", ImageFormat::Jpeg}, FormatCase{"a.gif", ImageFormat::Gif},
                      FormatCase{"a.png", ImageFormat::Png}, FormatCase{"a.ico", ImageFormat::Ico},
                      FormatCase{"a.tiff", ImageFormat::Tiff}, FormatCase{"a.tif", ImageFormat::Tiff},
                      FormatCase{"a.tga", ImageFormat::Tga}, FormatCase{"a.pcx", ImageFormat::Pcx},
                      FormatCase{"a.wbmp", ImageFormat::Wbmp}, FormatCase{"a.wmf", ImageFormat::Wmf},
                      FormatCase{"a.emf", ImageFormat::Wmf}, FormatCase{"a.jp2", ImageFormat::Jp2},
                      FormatCase{"a.j2k", ImageFormat::Jp2}, FormatCase{"a.jpc", ImageFormat::Jpc},
                      FormatCase{"a.j2c", ImageFormat::Jpc}, FormatCase{"a.pgx", ImageFormat::Pgx},
                      FormatCase{"a.ras", ImageFormat::Ras}, FormatCase{"a.pnm", ImageFormat::Pnm},
                      FormatCase{"a.pgm", ImageFormat::Pnm}, FormatCase{"a.ppm", ImageFormat::Pnm}));

INSTANTIATE_TEST_SUITE_P(
    Names, FormatFromPathTest,
    ::testing::Values(FormatCase{"C:\\Pictures\\PHOTO.JPEG", ImageFormat::Jpeg},
                      FormatCase{"/home/u/photo.jpeg", ImageFormat::Jpeg},
                      FormatCase{"photo.jpeg.bak", ImageFormat::None}, FormatCase{"photo", ImageFormat::None},
                      FormatCase{"", ImageFormat::None}, FormatCase{"dir.png/photo", ImageFormat::None},
                      FormatCase{"C:.png", ImageFormat::Png}, FormatCase{"a.mng", ImageFormat::None},
                      FormatCase{"a.jng", ImageFormat::None}, FormatCase{"a.jbg", ImageFormat::None},
                      FormatCase{"a.png ", ImageFormat::None},
                      FormatCase{"a.\xc3\x89MF", ImageFormat::None}));

struct SplitCase {
    std::string path;
    PathParts parts;
};

class SplitPathTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPathTest, GivesFourPartsThatJoinBackToThePath) {
    const SplitCase& c = GetParam();
    const PathParts parts = splitPath(c.path);
    EXPECT_EQ(parts.drive, c.parts.drive);
    EXPECT_EQ(parts.directory, c.parts.directory);
    EXPECT_EQ(parts.title, c.parts.title);
    EXPECT_EQ(parts.extension, c.parts.extension);
    EXPECT_EQ(parts.drive + parts.directory + parts.title + parts.extension, c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitPathTest,
    ::testing::Values(SplitCase{"C:\\Icons\\file open.png", {"C:", "\\Icons\\", "file open", ".png"}},
                      SplitCase{"/tmp/x/a.b.bmp", {"", "/tmp/x/", "a.b", ".bmp"}},
                      SplitCase{"C:a.gif", {"C:", "", "a", ".gif"}},
                      SplitCase{"dir.d\\mixed/name", {"", "dir.d\\mixed/", "name", ""}},
                      SplitCase{"/tmp/.hidden", {"", "/tmp/", "", ".hidden"}},
                      SplitCase{"/tmp/dir/", {"", "/tmp/dir/", "", ""}}, SplitCase{"", {"", "", "", ""}},
                      SplitCase{"ab:c.png", {"", "", "ab:c", ".png"}}));

TEST(PictureFileFiltersTest, OffersThePictureTypesFirstThenAllFiles) {
    const auto& filters = pictureFileFilters();
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].text, "Images Support (*.bmp;*.gif;*.jpg;...)");
    EXPECT_EQ(filters[0].patterns,
              "*.bmp;*.gif;*.jpg;*.jpeg;*.png;*.ico;*.mng;*.jng;*.tiff;*.tif;*.tga;*.pcx;"
              "*.wbmp;*.wmf;*.emf;*.j2k;*.jp2;*.jbg;*.jpc;*.j2c;*.pgx;*.ras;*.pnm;*.pgm;*.ppm");
    EXPECT_EQ(filters[1].text, "All Files (*.*)");
    EXPECT_EQ(filters[1].patterns, "*.*");
}

} // namespace
} // namespace glyphmason::model
