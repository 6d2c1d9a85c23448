/*
 * Checks that spreading an export over several jobs changes nothing in its outcome. One suite
 * exports the same 48 items with one job and then with more, and compares the files byte for byte
 * over a table of option sets. The other removes some source pictures and expects the export to
 * stop at the first gap in list order, whatever the number of jobs. The job limit is shared by the
 * whole process, so both set it before exporting and set it to 0 at the end.
 */
#include "effects/EffectDefaults.h"
#include "effects/EffectIdCounter.h"
#include "effects/Effects.h"
#include "exporting/StripComposer.h"
#include "parallel/JobCount.h"
#include "support/CaseNames.h"
#include "support/ExportFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace glyphmason::exporting {
namespace {

using imaging::Raster;
using imaging::Rgb;

// The cases below fill these members by position, so a new member belongs at the end, or every
// later value in the table shifts. A case that names just the first two exports 24 by 24 cells
// with transparency and no cell files.
struct OptionSet {
    std::string name;
    std::string strip;
    bool transparent = true;
    unsigned bitsPerPixel = 24;
    // The index of the entry in the interpolation list, not a kernel size.
    int interpolation = 3;
    bool autoResize = true;
    bool autoCenter = true;
    bool cells = false;
    unsigned cellWidth = 24;
    unsigned cellHeight = 24;
};

void PrintTo(const OptionSet& set, std::ostream* out) {
    *out << set.name;
}

// Noise-like pixels, so that every resampling kernel and every palette choice shows.
Raster noisePicture(int width, int height, int seed, bool withAlpha) {
    Raster picture = Raster::create(width, height, 24);
    if (withAlpha) {
        picture.createOpaqueAlpha();
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The x * y term keeps rows from being mere shifts of each other. At (1, 1) with seed
            // 0 this is 37 + 91 + 0 + 3 = 131, giving the colour (131, 124, 149), as 917 % 256 is
            // 149.
            const int v = (x * 37 + y * 91 + seed * 53 + x * y * (seed + 3)) % 256;
            picture.setPixel(x, y, Rgb{std::uint8_t(v), std::uint8_t(255 - v), std::uint8_t((v * 7) % 256)});
            if (withAlpha) {
                // Every third diagonal is fully transparent. Setting the lowest bit elsewhere
                // keeps alpha above 0 even where v is 0, so transparent pixels lie on those
                // diagonals alone.
                picture.setAlphaAt(x, y, std::uint8_t((x + y) % 3 == 0 ? 0 : (v | 1)));
            }
        }
    }
    return picture;
}

std::vector<char> contentOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // The iterators cannot convert to char, so the braces pick the range constructor and the whole
    // file is read. A file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class ParallelExport : public testing::StripFixture, public ::testing::WithParamInterface<OptionSet> {
protected:
    void SetUp() override {
        // Pictures of every kind the readers deliver, with items that have no picture, are unchecked,
        // carry effects or cannot be decoded; more items than jobs, so workers finish out of order.
        for (int i = 0; i < 48; ++i) {
            const std::string id = "CMD_" + std::to_string(i);
            // The 48 items fall into six kinds of eight. The index is also the seed, so no two
            // items share a picture formula, and a cell put in the wrong place shows in the bytes.
            switch (i % 6) {
            case 0:
                add("p" + std::to_string(i) + ".png", noisePicture(32, 32, i, true), id);
                break;
            case 1:
                add("b" + std::to_string(i) + ".bmp", noisePicture(48, 48, i, false), id);
                break;
            case 2:
                add("i" + std::to_string(i) + ".ico", noisePicture(16, 20, i, true), id);
                break;
            case 3:
                add("g" + std::to_string(i) + ".gif", noisePicture(20, 16, i, false), id);
                break;
            case 4:
                add("big" + std::to_string(i) + ".png", noisePicture(256, 256, i, false), id);
                break;
            default:
                add("s" + std::to_string(i) + ".png", noisePicture(8, 12, i, false), id);
                break;
            }
        }
        auto& items = workingSet.list.items();
        effects::EffectIdCounter ids;
        const effects::EffectDefaults defaults;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Hits items 3, 10, 17, 24, 31, 38 and 45. This has to come before the effect is
            // added, because that call is told whether the item has an image: item 31 matches both
            // conditions and gets its effect without one.
            if (i % 7 == 3) {
                // Rebuilt from its file, with its effects, for its cell only.
                items[i].image.reset();
            }
            if (i % 5 == 1) {
                ASSERT_TRUE(effects::addEffect(
                    items[i], effects::createEffect(model::EffectKind::Negative, defaults, ids), 0,
                    items[i].image != nullptr, &items));
            }
            // Unchecks items 4, 15, 26 and 37, which leaves 44 items for the strip.
            if (i % 11 == 4) {
                items[i].checked = false;
            }
        }
        // Both the path and the image have to change: with the decoded image still there, the item
        // would have a picture in spite of its missing file.
        items[9].path = sources.file("missing.png");
        items[9].image.reset();
    }

    // The files the export writes with the given jobs, by name.
    std::vector<std::pair<std::string, std::vector<char>>> exportWith(unsigned jobs, const OptionSet& set) {
        parallel::setJobLimit(jobs);
        // A fresh folder for this run, so files of an earlier run cannot stand in for ones this
        // run failed to write. The contents are read before the function returns and the folder
        // object ends.
        const testing::TempDir folder;
        controls.checks[session::transparentBox] = set.transparent ? 1 : 0;
        controls.checks[session::autoResizeBox] = set.autoResize ? 1 : 0;
        controls.checks[session::autoCenterBox] = set.autoCenter ? 1 : 0;
        controls.numbers[session::bitsPerPixelBox] = set.bitsPerPixel;
        controls.numbers[session::cellWidthBox] = set.cellWidth;
        controls.numbers[session::cellHeightBox] = set.cellHeight;
        controls.interpolation = set.interpolation;
        // The result is dropped because a written strip can also give 0, when the closing question
        // is not answered with Yes. The files are what gets compared.
        static_cast<void>(composeStrip(workingSet, controls, dialogs, folder.file(set.strip), set.cells));
        std::vector<std::pair<std::string, std::vector<char>>> files;
        for (const std::string& name : testing::fileNames(folder)) {
            files.emplace_back(name, contentOf(folder.path() / name));
        }
        return files;
    }

    // The limit outlives the fixture and would otherwise carry over into later tests of the same
    // process.
    void TearDown() override { parallel::setJobLimit(0); }
};

TEST_P(ParallelExport, WritesTheSameBytesAsOneJob) {
    const auto oneJob = exportWith(1, GetParam());
    // Two exports that write nothing would compare equal, so the reference must hold at least one
    // file.
    ASSERT_FALSE(oneJob.empty());
    for (const unsigned jobs : {3u, 16u}) {
        const auto parallel = exportWith(jobs, GetParam());
        // Stops here on a different count, since the loop below indexes both lists alike.
        ASSERT_EQ(parallel.size(), oneJob.size()) << jobs << " jobs";
        for (std::size_t i = 0; i < oneJob.size(); ++i) {
            EXPECT_EQ(parallel[i].first, oneJob[i].first) << jobs << " jobs";
            // Compared inside EXPECT_TRUE because EXPECT_EQ would print the bytes of both files on
            // a failure.
            EXPECT_TRUE(parallel[i].second == oneJob[i].second)
                << parallel[i].first << ", " << jobs << " jobs";
        }
    }
}

// The number after the bit depth is the interpolation entry. Cell sizes other than 24 by 24 come
// with cell files, so the strip and the single cells are both compared at 16 by 16 and at 32 by
// 20.
INSTANTIATE_TEST_SUITE_P(
    OptionSets, ParallelExport,
    ::testing::Values(OptionSet{"PngTransparent", "strip.png"},
                      OptionSet{"PngOpaqueNearest", "strip.png", false, 24, 0},
                      OptionSet{"BmpLanczos", "strip.bmp", false, 24, 6},
                      OptionSet{"PngEightBitsBSpline", "strip.png", true, 8, 5},
                      OptionSet{"GifHermite", "strip.gif", true, 8, 7},
                      OptionSet{"TiffBilinearWithCells", "strip.tif", true, 24, 1, true, true, true, 16, 16},
                      OptionSet{"PngCroppedCentredWithCells", "strip.png", true, 24, 3, false, true, true, 32,
                                20},
                      OptionSet{"BmpCroppedAtTheCornerBicubicSoft", "strip.bmp", false, 24, 4, false, false}),
    glyphmason::testing::caseName);

} // namespace
} // namespace glyphmason::exporting

namespace glyphmason::exporting {
namespace {

class StoppingExport : public testing::StripFixture {};

TEST_F(StoppingExport, EndsAtTheFirstItemWithoutAPictureAndWritesNoStrip) {
    // One job gives the plain sequential outcome; with eight, a worker may reach item 31 before
    // item 25 is known to be missing.
    for (const unsigned jobs : {1u, 8u}) {
        parallel::setJobLimit(jobs);
        // The fixture lives through both rounds, so the items of the first have to go before the
        // same 40 are added again.
        workingSet.list.removeAllItems();
        for (int i = 0; i < 40; ++i) {
            add("p" + std::to_string(i) + ".png", testing::solidPicture(8, 8, testing::red),
                "CMD_" + std::to_string(i));
            // Made lazily, as the command line adds its pictures.
            workingSet.list.items().back().image.reset();
        }
        // Two gaps tell the first in list order from the first one found: 25 has to be reported
        // and 31 must not be.
        workingSet.list.items()[25].path = sources.file("gone.png");
        workingSet.list.items()[31].path = sources.file("also-gone.png");
        std::vector<std::size_t> withoutPicture;
        EXPECT_EQ(composeStrip(workingSet, controls, dialogs, output.file("strip.png"), true, {},
                               MissingPicture::Stop, &withoutPicture),
                  0);
        EXPECT_EQ(withoutPicture, std::vector<std::size_t>{25}) << jobs << " jobs";
        EXPECT_TRUE(dialogs.messages.empty());
        // The cells before the missing picture were written, none after it, and no strip.
        const auto names = testing::fileNames(output);
        // Items 0 to 24 make 25 cell files. Cells that other workers finished beyond the gap must
        // not reach the folder.
        EXPECT_EQ(names.size(), 25u) << jobs << " jobs";
        EXPECT_EQ(std::count(names.begin(), names.end(), "strip.png"), 0);
        EXPECT_EQ(std::count(names.begin(), names.end(), "CMD_26.png"), 0);
        // Files of the first round would hide ones missing in the second. remove_all deletes the
        // folder itself too, so it is made again.
        std::filesystem::remove_all(output.path());
        std::filesystem::create_directory(output.path());
    }
    parallel::setJobLimit(0);
}

} // namespace
} // namespace glyphmason::exporting
