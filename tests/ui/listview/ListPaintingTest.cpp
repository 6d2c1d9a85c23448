/*
 * Paints a real list widget into an image and compares single pixels with the colours the
 * fixture's palette and the drawing rules should give. A test fills the model, sets switches,
 * focus or interaction state on the list, grabs the client area and probes points worked out from
 * the fixture's fixed geometry, so a changed row height or column width moves the probes too.
 * Exact comparison relies on the fixture's unsmoothed font and known palette; where alpha blending
 * rounds, a tolerance of one step per channel is allowed. The helpers at the top reduce an area to
 * its set of colours or to runs of inked columns, for checks that must not depend on exact glyph
 * shapes.
 */
#include "ListViewFixture.h"

#include "effects/Effects.h"
#include "imaging/Raster.h"
#include "support/TempDir.h"

#include <QPalette>
#include <QTest>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace glyphmason::listview::testing {
namespace {

using ListPaintingTest = ListViewFixture;

// Both edges of the area are included, as QRect's right() and bottom() name its last pixels. The
// area must lie inside the image.
std::set<QRgb> coloursIn(const QImage& image, const QRect& area) {
    std::set<QRgb> found;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The alpha byte is forced to opaque so the values compare equal to QColor::rgb(),
            // which always reports alpha 255; the unused byte of an RGB32 image would otherwise
            // decide the result.
            found.insert(image.pixel(x, y) | 0xff000000u);
        }
    }
    return found;
}

// Gives the expected side for coloursIn: both hold opaque QRgb values, so the sets can be compared
// directly and a colour named twice counts once.
std::set<QRgb> colourSet(std::initializer_list<QColor> colours) {
    std::set<QRgb> found;
    for (const QColor& colour : colours) {
        found.insert(colour.rgb());
    }
    return found;
}

// The tolerance holds for each channel by itself and alpha is ignored: with tolerance 1, (128,
// 126, 255) is near (127, 127, 255), but (129, 127, 255) is not.
bool near(const QColor& actual, const QColor& expected, int tolerance) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// The pixels of one glyph of the strip, drawn over a background.
QColor glyphPixel(const QImage& strip, int glyph, int x, int y, const QColor& background) {
    // Glyphs stand side by side, 16 pixels wide, so glyph 3 starts at column 48. Pure magenta
    // marks the pixels where the background shows.
    const QColor pixel = strip.pixelColor(glyph * 16 + x, y);
    return pixel == QColor(255, 0, 255) ? background : pixel;
}

// Runs of neighbouring pixel columns holding ink, each with the height its ink spans.
struct InkRun {
    // Both ends are inclusive: a run one column wide has left equal to right.
    int left;
    int right;
    // Measured from the topmost to the bottommost ink of the whole run, gaps included.
    int height;
};

// Scans the columns from left to right and merges neighbours that hold ink. The ink colour must
// match exactly, so smoothed edges would not count. An area without ink gives an empty vector.
std::vector<InkRun> inkRuns(const QImage& image, const QRect& area, const QColor& ink) {
    std::vector<InkRun> runs;
    bool inRun = false;
    int top = 0;
    int bottom = 0;
    // The step past the right edge reads no pixel, because the inner loop tests x first; it counts
    // as a blank column and closes an open run.
    for (int x = area.left(); x <= area.right() + 1; ++x) {
        int columnTop = -1;
        int columnBottom = -1;
        for (int y = area.top(); x <= area.right() && y <= area.bottom(); ++y) {
            if (image.pixelColor(x, y) == ink) {
                columnTop = columnTop == -1 ? y : columnTop;
                columnBottom = y;
            }
        }
        if (columnTop != -1) {
            // A new run starts from this column's span, a continued one widens: ink at 40 .. 48
            // followed by 46 .. 50 gives 40 .. 50, height 11.
            top = inRun ? std::min(top, columnTop) : columnTop;
            bottom = inRun ? std::max(bottom, columnBottom) : columnBottom;
            if (!inRun) {
                // The height 0 is a placeholder, overwritten a few lines down for the same column.
                runs.push_back({x, x, 0});
            }
            inRun = true;
            runs.back().right = x;
            runs.back().height = bottom - top + 1;
        } else {
            inRun = false;
        }
    }
    return runs;
}

// Probes the selected row from its top line to its bottom line, in both focus states. The
// selection is made once and stays while the focus moves, so the two looks differ by focus alone.
TEST_F(ListPaintingTest, SelectedRowShowsTheFocusedOrUnfocusedFrameAndGradient) {
    addRows(3);
    ASSERT_TRUE(model.selectAt(1, -1, itemlist::NoModifier));
    // Row 1 spans 66 .. 98; its frame runs along the row, its gradient fills 68 .. 96.
    const int top = rowTop(1);
    const int bottom = top + fixedRowHeight - 1;
    // Lies in the path column, 171 .. 370, whose text is empty here, so no letter can cover the
    // frame or the gradient.
    const int x = 280;
    struct Case {
        const char* state;
        bool listHasFocus;
        QColor outer, inner, gradientTop, gradientBottom;
    };
    const Case cases[] = {
        {"focused", true, {170, 200, 245}, {230, 250, 250}, {210, 240, 250}, {185, 215, 250}},
        {"unfocused", false, {220, 220, 220}, {245, 245, 245}, {250, 250, 250}, {235, 235, 235}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        if (c.listHasFocus) {
            focusList();
        } else {
            focusElsewhere();
        }
        const QImage image = grabClient();
        EXPECT_EQ(colourAt(image, x, top), c.outer);
        EXPECT_EQ(colourAt(image, x, top + 1), c.inner);
        EXPECT_EQ(colourAt(image, x, top + 2), c.gradientTop);
        EXPECT_EQ(colourAt(image, x, bottom - 2), c.gradientBottom);
        EXPECT_EQ(colourAt(image, x, bottom - 1), c.inner);
        EXPECT_EQ(colourAt(image, x, bottom), c.outer);
        EXPECT_EQ(colourAt(image, 0, top + 16), c.outer);
        // The frame's right side stands at 402, one pixel before the last pixel of the columns at
        // 403.
        EXPECT_EQ(colourAt(image, standardTotalWidth - 2, top + 16), c.outer);
        EXPECT_EQ(colourAt(image, x, top - 1), base) << "the row above is not selected";
    }
}

// Two probes tell the looks apart: the cell's top line at y 33 and the point at y 35, below a
// themed frame's two lines. A flat cell is filled in one colour, so both probes agree unless an
// edit leaves the inside in the base colour. Themed and unfocused, the values equal the outer
// frame and upper gradient colours of an unfocused selected row.
TEST_F(ListPaintingTest, FocusCellLooks) {
    addRows(2);
    model.cellFocus = true;
    ASSERT_TRUE(model.selectAt(0, 1, itemlist::NoModifier));
    // The ID cell of row 0 spans 21 .. 169 and 33 .. 65; inside its frame from 35.
    const int x = 100;
    struct Case {
        const char* look;
        bool themed;
        bool listHasFocus;
        bool editing;
        QColor topLine;
        QColor inside;
    };
    const Case cases[] = {
        {"themed, focused", true, true, false, {170, 200, 245}, {235, 245, 245}},
        {"themed, unfocused: the row's look", true, false, false, {220, 220, 220}, {250, 250, 250}},
        {"themed, editing", true, false, true, {170, 200, 245}, base},
        {"flat", false, true, false, {180, 190, 210}, {180, 190, 210}},
        {"flat, editing", false, true, true, {180, 190, 210}, base},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        list->switches.useThemes = c.themed;
        // The flag alone is set and no edit is started here, so the grab shows how the cell is
        // painted while editing.
        list->interaction.editing = c.editing;
        if (c.listHasFocus) {
            focusList();
        } else {
            focusElsewhere();
        }
        const QImage image = grabClient();
        EXPECT_EQ(colourAt(image, x, rowTop(0)), c.topLine);
        EXPECT_EQ(colourAt(image, x, rowTop(0) + 2), c.inside);
    }
}

TEST_F(ListPaintingTest, FlatFocusCellKeepsTheItemTextColourWhileTheRowUsesTheSelectionText) {
    addRows(2);
    // Gives the path cell some letters; with the empty path it would show the highlight alone and
    // the selection text colour could not be checked.
    ASSERT_TRUE(model.setCellText(0, 2, "WWWWWW"));
    list->switches.useThemes = false;
    model.cellFocus = true;
    ASSERT_TRUE(model.selectAt(0, 1, itemlist::NoModifier));
    focusList();

    const QImage image = grabClient();
    // Covers 22 .. 168, inset from the cell's side edges so a neighbour's pixels cannot enter the
    // set.
    const QRect idCell(idLeft + 1, rowTop(0), 147, fixedRowHeight);
    const QRect pathCell(pathLeft + 1, rowTop(0), 197, fixedRowHeight);
    // The sets must match exactly: a missing colour fails, and so does one extra, such as the
    // row's highlight shining through or a smoothed letter edge.
    EXPECT_EQ(coloursIn(image, idCell), colourSet({QColor(180, 190, 210), text}));
    EXPECT_EQ(coloursIn(image, pathCell), colourSet({highlight, highlightedText}));
}

// Compares the box pixel by pixel with the glyph strip the list's resources hold. Row 0 is checked
// and must show glyph 3, row 1 is unchecked and must show glyph 2.
TEST_F(ListPaintingTest, CheckCellsShowTheTickedOrEmptyBoxAtTheirComputedPlace) {
    addRows(2);
    ASSERT_EQ(model.cellText(0, 0), "1");
    ASSERT_EQ(model.cellText(1, 0), "0");
    const QImage strip(QStringLiteral(":/listview/glyphs204.png"));
    // An image that fails to load has the size 0 x 0, so this stops the test before pixels are
    // read from a null strip.
    ASSERT_EQ(strip.size(), QSize(160, 16));

    // Text rectangle 8 .. 16 of the 21-pixel cell: x = 12 - 8 - 1 = 3; y = row middle - 8.
    const QImage image = grabClient();
    struct Case {
        int row;
        int glyph;
    };
    for (const Case c : {Case{0, 3}, Case{1, 2}}) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row);
        // Half of 33 is 16, less half a glyph leaves 8: the box of row 0 starts at y 41, that of
        // row 1 at y 74.
        const int glyphTop = rowTop(c.row) + 8;
        int differences = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Counting the mismatches gives one failure with a total instead of up to 256
                // separate ones.
                differences += colourAt(image, 3 + x, glyphTop + y) != glyphPixel(strip, c.glyph, x, y, base);
            }
        }
        EXPECT_EQ(differences, 0);
        // The box fills 3 .. 18, so columns 2 and 19 are its outer neighbours; they catch a box
        // drawn one pixel too wide or shifted.
        EXPECT_EQ(colourAt(image, 2, glyphTop + 5), base);
        EXPECT_EQ(colourAt(image, 19, glyphTop + 5), base);
    }
}

TEST_F(ListPaintingTest, AOnePixelColumnDrawsNothing) {
    addRows(2);
    model.cellFocus = true;
    // The path column moves left to 22 .. 221, so x 150 now falls in the empty path cell.
    ASSERT_TRUE(model.resizeColumn(1, 1));
    ASSERT_TRUE(model.selectAt(0, 1, itemlist::NoModifier));
    focusList();

    // Column 1 is now the single pixel column 21. Even as the focus cell it shows only the row's
    // gradient, as the empty path cell at 150 does.
    const QImage image = grabClient();
    // Covers 35 .. 63, leaving out the two frame lines at the top and at the bottom. The gradient
    // changes from line to line, so each line is compared with its own colour at 150.
    for (int y = rowTop(0) + 2; y < rowTop(0) + fixedRowHeight - 2; ++y) {
        SCOPED_TRACE(::testing::Message() << "y " << y);
        const QColor gradient = colourAt(image, 150, y);
        EXPECT_EQ(colourAt(image, 20, y), gradient);
        EXPECT_EQ(colourAt(image, 21, y), gradient);
        EXPECT_EQ(colourAt(image, 22, y), gradient);
    }
}

// Recognises the ellipsis by shape: the last three runs of ink must be low and narrow, and the run
// before them as tall as a letter. Text that fits must end in a tall run instead.
TEST_F(ListPaintingTest, ALongPathEndsInAnEllipsisInsideItsCell) {
    addRows(2);
    ASSERT_TRUE(model.setCellText(0, 2, std::string(60, 'W')));
    ASSERT_TRUE(model.setCellText(1, 2, "WWW"));

    // The path's text rectangle runs from 178 to 366 (exclusive), inside the cell 171 .. 369.
    const QImage image = grabClient();
    // Reaches beyond the path cell through the thumbnail column, which is empty here, so letters
    // spilling over the cell's edge would show up as the last run.
    const QRect longRow(pathLeft, rowTop(0), standardTotalWidth - pathLeft, fixedRowHeight);
    const std::vector<InkRun> runs = inkRuns(image, longRow, text);
    // Three dots and a letter need four runs; with fewer, the index size() - 4 below would wrap
    // around.
    ASSERT_GE(runs.size(), 4u);
    EXPECT_LT(runs.back().right, 366) << "the text stays inside its rectangle";
    const InkRun& letter = runs[runs.size() - 4];
    for (std::size_t dot = runs.size() - 3; dot < runs.size(); ++dot) {
        EXPECT_LE(runs[dot].height, 3) << "three dots end the text";
        // Right is inclusive, so a difference of 2 allows a dot three pixels wide.
        EXPECT_LE(runs[dot].right - runs[dot].left, 2);
    }
    EXPECT_GE(letter.height, 7) << "a letter stands before the dots";

    const QRect shortRow(pathLeft, rowTop(1), standardTotalWidth - pathLeft, fixedRowHeight);
    const std::vector<InkRun> shortRuns = inkRuns(image, shortRow, text);
    ASSERT_FALSE(shortRuns.empty());
    EXPECT_GE(shortRuns.back().height, 7) << "a text that fits is not cut";
}

// Gives each of the four source pixels its own role: opaque red, opaque green, half transparent
// blue and the transparent colour. Probes on both sides of the seams show that the picture is
// stretched without smoothing.
TEST_F(ListPaintingTest, ThumbnailShowsTheItemsPictureStretchedToTheCell) {
    auto picture = std::make_unique<imaging::Raster>(imaging::Raster::create(2, 2, 24));
    picture->setPixel(0, 0, {255, 0, 0});
    picture->setPixel(1, 0, {0, 255, 0});
    picture->setPixel(0, 1, {0, 0, 255});
    picture->setPixel(1, 1, {10, 20, 30});
    // The alpha starts opaque for all four pixels and is then lowered for one, so these two calls
    // must keep their order.
    picture->createOpaqueAlpha();
    picture->setAlphaAt(0, 1, 128);
    picture->setTransparentIndex(0);
    picture->setTransparentColour({10, 20, 30});
    ASSERT_NE(model.addItem(true, "CMD_PICTURE", "", std::move(picture)), -1);

    // The cell spans 371 .. 402 and 33 .. 65: each source pixel covers 16 x 16 or 16 x 17 of it.
    const QImage image = grabClient();
    EXPECT_EQ(colourAt(image, thumbnailLeft, rowTop(0)), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(image, thumbnailLeft + 15, rowTop(0) + 15), QColor(255, 0, 0));
    // Red at +15 and green at +16 are neighbours across the seam; a smoothed stretch would mix
    // them here.
    EXPECT_EQ(colourAt(image, thumbnailLeft + 16, rowTop(0) + 15), QColor(0, 255, 0));
    EXPECT_EQ(colourAt(image, thumbnailLeft + 31, rowTop(0)), QColor(0, 255, 0));
    // Alpha 128 leaves 127/255 of the white: red and green become 127, while blue stays 255. The
    // tolerance allows for rounding.
    EXPECT_TRUE(near(colourAt(image, thumbnailLeft + 8, rowTop(0) + 16), QColor(127, 127, 255), 1))
        << "half transparent blue over white";
    EXPECT_EQ(colourAt(image, thumbnailLeft + 24, rowTop(0) + 25), base) << "the transparent colour";
    EXPECT_EQ(colourAt(image, thumbnailLeft + 32, rowTop(0) + 5), base) << "the column's last pixel";
    EXPECT_EQ(colourAt(image, thumbnailLeft + 8, rowTop(1)), base) << "the row below";
}

TEST_F(ListPaintingTest, AVectorThumbnailIsRenderedAtTheCellsSize) {
    // A disc filling a document of 2 x 2: drawn from a 2-pixel picture, every pixel of the thumbnail
    // would be partly covered; drawn at the cell's size, the middle is solid and the corners empty.
    const glyphmason::testing::TempDir dir;
    const std::string path = dir.file("disc.svg");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // addItem reads it.
    std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2">)"
                        << R"(<circle cx="1" cy="1" r="1" fill="#ff0000"/></svg>)";
    ASSERT_NE(model.addItem(true, "CMD_DISC", path, nullptr), -1);
    ASSERT_NE(model.items()[0].vectorSource, nullptr);

    // The paint does not wait for the rendering: the 2-pixel picture stands in, scaled.
    const QImage standIn = grabClient();
    EXPECT_TRUE(list->vectorThumbnails().rendering());
    // Both points fall on the same source pixel of the scaled 2 x 2 picture, so they must have one
    // colour.
    EXPECT_EQ(colourAt(standIn, thumbnailLeft, rowTop(0)),
              colourAt(standIn, thumbnailLeft + 15, rowTop(0) + 15));
    // Waiting with qWaitFor keeps events running, which a plain sleep would not; after 20 seconds
    // the test gives up.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !list->vectorThumbnails().rendering(); }, 20000));
    const QImage image = grabClient();
    EXPECT_NE(image, standIn);
    EXPECT_EQ(colourAt(image, thumbnailLeft + 16, rowTop(0) + 16), QColor(255, 0, 0));
    // This point is 12 pixels from the middle of a disc with a radius of about 16, so it is fully
    // covered.
    EXPECT_EQ(colourAt(image, thumbnailLeft + 4, rowTop(0) + 16), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(image, thumbnailLeft, rowTop(0)), base);
    EXPECT_EQ(colourAt(image, thumbnailLeft + 31, rowTop(0) + 32), base);

    // Painting again takes the same thumbnail; an effect gives the item a new one.
    EXPECT_EQ(grabClient(), image);
    ASSERT_TRUE(effects::addEffect(model.items()[0], {model::EffectKind::Negative, {}, 1}, 0, true, nullptr));
    static_cast<void>(grabClient());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !list->vectorThumbnails().rendering(); }, 20000));
    const QImage negated = grabClient();
    // The negative of (255, 0, 0) is (0, 255, 255).
    EXPECT_EQ(colourAt(negated, thumbnailLeft + 16, rowTop(0) + 16), QColor(0, 255, 255));
}

// No rows are added, so the tint lies over plain white. In each look the four sides, the inside
// and two points just outside the rectangle are probed.
TEST_F(ListPaintingTest, MarqueeTintsTheViewAndFramesItsClampedRectangle) {
    struct Case {
        const char* look;
        bool themed;
        QColor frame;
        QColor tinted;
    };
    // White seen through at 180/255 over the tint colour.
    const Case cases[] = {
        {"themed", true, highlight, {180, 180, 227}},
        {"flat", false, text, {233, 236, 242}},
    };
    list->interaction.marqueeActive = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        list->switches.useThemes = c.themed;
        // Reaching left of the content and into the header, the frame stops at 0 and at the view top.
        list->interaction.marquee = QRect(-10, 10, 110, 200);
        const QImage image = grabClient();
        EXPECT_EQ(colourAt(image, 0, 100), c.frame);
        EXPECT_EQ(colourAt(image, 50, fixedRowHeight), c.frame);
        EXPECT_EQ(colourAt(image, 99, 100), c.frame);
        EXPECT_EQ(colourAt(image, 50, 209), c.frame);
        EXPECT_TRUE(near(colourAt(image, 50, 100), c.tinted, 1))
            << colourAt(image, 50, 100).name().toStdString();
        EXPECT_EQ(colourAt(image, 50, 210), base);
        EXPECT_EQ(colourAt(image, 101, 100), base);
    }
}

TEST_F(ListPaintingTest, ThemedHeaderShowsAnEmptyItemRightOfTheLastColumn) {
    const QImage image = grabClient();
    // The columns end at 404 of 420. The empty item looks like the untitled thumbnail column's
    // middle, which is a plain header item too.
    const int emptyItem = standardTotalWidth + 8;
    const int thumbnailMiddle = thumbnailLeft + 16;
    // Two unpainted areas would also be equal, so at least one line of the header item must differ
    // from the base colour.
    bool drawn = false;
    for (int y = 0; y < fixedRowHeight; ++y) {
        SCOPED_TRACE(::testing::Message() << "y " << y);
        EXPECT_EQ(colourAt(image, emptyItem, y), colourAt(image, thumbnailMiddle, y));
        drawn = drawn || colourAt(image, emptyItem, y) != base;
    }
    EXPECT_TRUE(drawn);
}

// The strip is light on its first line, button coloured between and dark on its last, also to the
// right of the columns where no title stands.
TEST_F(ListPaintingTest, FlatHeaderIsOneRaisedStripWithDividers) {
    list->switches.useThemes = false;
    const QImage image = grabClient();
    const int rightOfColumns = standardTotalWidth + 8;
    EXPECT_EQ(colourAt(image, rightOfColumns, 0), light);
    EXPECT_EQ(colourAt(image, rightOfColumns, fixedRowHeight / 2), button);
    EXPECT_EQ(colourAt(image, rightOfColumns, fixedRowHeight - 1), dark);
    // Column 1's divider: dark in its last pixel, light in the next, 4 pixels clear of the edges.
    EXPECT_EQ(colourAt(image, pathLeft - 1, 10), dark);
    EXPECT_EQ(colourAt(image, pathLeft, 10), light);
    // The lines y 3 and y 29 are still plain, so the divider keeps to 4 .. 28 of the 33 lines.
    EXPECT_EQ(colourAt(image, pathLeft - 1, 3), button);
    EXPECT_EQ(colourAt(image, pathLeft - 1, fixedRowHeight - 4), button);
}

TEST_F(ListPaintingTest, HeaderDragPictureIsOneHeaderCell) {
    list->switches.useThemes = false;
    const QImage flat = list->headerDragPicture(1).toImage();
    ASSERT_EQ(flat.size(), QSize(150, fixedRowHeight));
    EXPECT_EQ(flat.pixelColor(0, 0), light);
    EXPECT_EQ(flat.pixelColor(149, fixedRowHeight - 1), dark);
    EXPECT_EQ(flat.pixelColor(100, 5), button);
    // Finding one pixel in the pure text colour is enough; the letters' exact shapes are left
    // open.
    EXPECT_TRUE(coloursIn(flat, QRect(7, 0, 20, fixedRowHeight)).count(text.rgb()) != 0) << "the title";

    list->switches.useThemes = true;
    EXPECT_EQ(list->headerDragPicture(0).size(), QSize(21, fixedRowHeight));
    // There are four columns, so index 7 names none and gives a null picture.
    EXPECT_TRUE(list->headerDragPicture(7).isNull());
}

TEST_F(ListPaintingTest, APaletteChangeRepaintsInTheNewColours) {
    addRows(1);
    // Starts from the list's own palette, so that the base colour is the one role that changes.
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, QColor(240, 240, 200));
    list->setPalette(palette);

    EXPECT_EQ(list->colours().windowBack, QColor(240, 240, 200));
    // Row 0 ends at y 65, so this point lies in the empty area below it.
    EXPECT_EQ(colourAt(grabClient(), 300, 200), QColor(240, 240, 200));
}

TEST_F(ListPaintingTest, TheFrameTurnsToTheHighlightWhileTheListHasTheFocus) {
    // Also an empty list, which has no focus cell to show, marks its focus.
    const auto frameAt = [this](int x, int y) {
        return colourAt(list->grab().toImage().convertToFormat(QImage::Format_RGB32), x, y);
    };
    focusElsewhere();
    const int middle = list->height() / 2;
    EXPECT_NE(frameAt(0, middle), highlight);
    focusList();
    // One point for each side: left, right, top and bottom.
    for (const QPoint& point : {QPoint(0, middle), QPoint(list->width() - 1, middle), QPoint(40, 0),
                                QPoint(40, list->height() - 1)}) {
        EXPECT_EQ(frameAt(point.x(), point.y()), highlight) << point.x() << ", " << point.y();
    }
}

} // namespace
} // namespace glyphmason::listview::testing
