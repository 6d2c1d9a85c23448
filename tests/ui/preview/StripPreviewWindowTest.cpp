/*
 * Checks that the preview window shows the pixels an export would write, and that it follows
 * changes to items, options and file type. The tests write to the shared working set and controls
 * without telling the window; its timer finds the difference, a new strip is composed, and redrawn
 * reports that it is on the canvas. A test therefore makes its change, calls waitForChange and
 * only then looks at the canvas or the status text. The last test drives PreviewComposer without a
 * window, to see what happens to requests made while it is busy.
 */
#include "preview/StripPreviewWindow.h"
#include "preview/PreviewCanvas.h"
#include "preview/PreviewComposer.h"
#include "support/ExportFixtures.h"

#include <QComboBox>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace glyphmason::preview {
namespace {

using testing::blue;
using testing::green;
using testing::red;

// Milliseconds for a single wait. It is an upper limit only, since a wait ends as soon as the
// signal comes.
constexpr int redrawWait = 5000;

// Three checked items give a strip of three cells. At the fixture's 24 x 24 cells that is 72 x 24,
// with red at x 0 to 23, green at 24 to 47 and blue at 48 to 71.
class StripPreviewWindowTest : public testing::StripFixture {
protected:
    void SetUp() override {
        add("red.bmp", testing::solidPicture(16, 16, red), "CMD_RED");
        add("green.bmp", testing::solidPicture(20, 10, green), "CMD_GREEN");
        add("blue.bmp", testing::solidPicture(16, 16, blue), "CMD_BLUE");
        window = std::make_unique<StripPreviewWindow>(workingSet, controls, nullptr);
    }

    // Shows the window and waits for its first picture.
    void showAndWait() {
        QSignalSpy redrawn(window.get(), &StripPreviewWindow::redrawn);
        window->show();
        // wait() sees only signals that come after it is called, so the count is looked at first
        // in case the picture arrived during show().
        ASSERT_TRUE(redrawn.count() > 0 || redrawn.wait(redrawWait));
        settle();
    }

    // Lets the check timer see a change and waits until its picture is shown.
    void waitForChange() {
        // The event loop must not run between the change and this call. A signal sent before the
        // spy exists would be missed, and the wait would run out.
        QSignalSpy redrawn(window.get(), &StripPreviewWindow::redrawn);
        ASSERT_TRUE(redrawn.wait(redrawWait));
        settle();
    }

    // Waits until no composition is left, so that the canvas shows the last request.
    void settle() {
        QSignalSpy redrawn(window.get(), &StripPreviewWindow::redrawn);
        // Returns at once when nothing is being composed. The ASSERT ends the loop on a timeout,
        // so a composition that never finishes cannot hang the test.
        while (window->busy()) {
            ASSERT_TRUE(redrawn.wait(redrawWait));
        }
    }

    [[nodiscard]] const QImage& shown() const { return window->canvas()->image(); }

    std::unique_ptr<StripPreviewWindow> window;
};

TEST_F(StripPreviewWindowTest, ShowsThePixelsOfTheExportedFile) {
    controls.checks[session::transparentBox] = 1;
    controls.background = green;
    showAndWait();

    // Answers the question that the export asks; it has to be queued before compose runs.
    dialogs.answers = {session::MessageAnswer::No};
    static_cast<void>(compose("strip.png"));
    // Read back by Qt's own decoder, not ours.
    const QImage written =
        QImage(QString::fromStdString(output.file("strip.png"))).convertToFormat(QImage::Format_RGBA8888);
    ASSERT_FALSE(written.isNull());

    EXPECT_EQ(shown().size(), QSize(72, 24));
    // QImage compares the format as well as the pixels, hence the conversion of the file's picture
    // to RGBA8888 above.
    EXPECT_EQ(shown(), written);
    // The green item is the background and so fully transparent, as the file has it.
    EXPECT_EQ(qAlpha(shown().pixel(30, 5)), 0);
}

TEST_F(StripPreviewWindowTest, TheChosenTypeShowsTheStripAsItsFileHoldsIt) {
    controls.checks[session::transparentBox] = 1;
    controls.background = green;
    showAndWait();
    // x = 30 lies in the second cell, 24 to 47, which holds the green item.
    EXPECT_EQ(qAlpha(shown().pixel(30, 5)), 0) << "PNG keeps the transparency";

    // BMP keeps none: the colour key itself is what its file shows.
    window->formatBox()->setCurrentIndex(window->formatBox()->findText(QStringLiteral("BMP")));
    waitForChange();
    dialogs.answers = {session::MessageAnswer::No};
    static_cast<void>(compose("strip.bmp"));
    const QImage written =
        QImage(QString::fromStdString(output.file("strip.bmp"))).convertToFormat(QImage::Format_RGBA8888);
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(shown(), written);
    EXPECT_EQ(qAlpha(shown().pixel(30, 5)), 255);
}

TEST_F(StripPreviewWindowTest, ACellWithoutAPictureIsCrossedOut) {
    // The file is never written and no image is passed, yet the item keeps its cell: four cells of
    // 24 make the 96 expected below.
    ASSERT_NE(workingSet.list.addItem(true, "CMD_MISSING", output.file("missing.png"), nullptr), -1);
    showAndWait();
    ASSERT_EQ(shown().width(), 96);
    // Takes what the canvas paints, cross included, whereas shown() is the composed strip without
    // marks.
    const QImage painted = window->canvas()->grab().toImage();
    // The cross goes through the middle of the fourth cell; the others show their pictures.
    EXPECT_EQ(QColor(painted.pixel(72 + 12, 12)), QColor(220, 0, 0));
    // x = 12 is the middle of the first cell and 60, that is 48 + 12, the middle of the third.
    EXPECT_EQ(QColor(painted.pixel(12, 12)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(painted.pixel(60, 12)), QColor(0, 0, 255));
    EXPECT_NE(QColor(shown().pixel(72 + 12, 12)).rgb(), QColor(220, 0, 0).rgb())
        << "the strip itself is unmarked";
}

TEST_F(StripPreviewWindowTest, FollowsOptionsCheckMarksAndItems) {
    showAndWait();
    ASSERT_EQ(shown().width(), 72);

    // Three cells of 32 make 96.
    controls.numbers[session::cellWidthBox] = 32u;
    waitForChange();
    EXPECT_EQ(shown().width(), 96);

    // Without the red item two cells remain, 2 x 32 = 64, and x = 40 now falls into the blue
    // item's cell.
    workingSet.list.items()[0].checked = false;
    waitForChange();
    EXPECT_EQ(shown().width(), 64);
    EXPECT_EQ(QColor(shown().pixel(40, 10)), QColor(0, 0, 255));

    controls.background = blue;
    waitForChange();
    EXPECT_EQ(qAlpha(shown().pixel(40, 10)), 0) << "the blue item is now the transparent background";
    controls.checks[session::transparentBox] = 0;
    waitForChange();
    EXPECT_EQ(qAlpha(shown().pixel(40, 10)), 255);

    // These changes are made without running the event loop in between, so the window sees them
    // together and a single wait is enough.
    workingSet.list.items()[0].checked = true;
    workingSet.list.items()[1].checked = false;
    workingSet.list.items()[2].checked = false;
    controls.numbers[session::cellWidthBox] = 24u;
    waitForChange();
    EXPECT_EQ(shown().width(), 24);
    EXPECT_EQ(window->statusText(), QStringLiteral("1 cells, 24 x 24 pixels"));

    workingSet.list.items()[0].checked = false;
    waitForChange();
    EXPECT_TRUE(shown().isNull());
    EXPECT_EQ(window->statusText(), QStringLiteral("No item is checked: Export has nothing to write."));
}

TEST_F(StripPreviewWindowTest, AnOptionExportWouldRefuseIsToldInsteadOfAStrip) {
    showAndWait();
    struct Case {
        int box;
        unsigned value;
        const char* text;
    };
    // Each value breaks one limit: 300 is above 256, 8 is below 16 and 64 is above 32.
    for (const Case& c : {Case{session::cellWidthBox, 300u, "CX must be 16 to 256"},
                          Case{session::cellHeightBox, 8u, "CY must be 16 to 256"},
                          Case{session::bitsPerPixelBox, 64u, "BPP must be 8 to 32"}}) {
        controls.numbers[c.box] = c.value;
        waitForChange();
        EXPECT_TRUE(shown().isNull()) << c.text;
        EXPECT_EQ(window->statusText(), QString::fromUtf8(c.text));
        // 24 lies within all three ranges, so the same number mends whichever box was spoilt and
        // brings back the width of 3 x 24 = 72.
        controls.numbers[c.box] = 24u;
        waitForChange();
        EXPECT_EQ(shown().width(), 72) << "the strip comes back once the option is mended";
    }
}

TEST_F(StripPreviewWindowTest, MagnifiesAndNamesTheCellUnderTheMouse) {
    showAndWait();
    window->setZoom(4);
    EXPECT_EQ(window->canvas()->size(), QSize(72 * 4, 24 * 4));
    EXPECT_EQ(window->zoomBox()->currentText(), QStringLiteral("4x"));

    const QImage grabbed = window->canvas()->grab().toImage();
    // Strip pixel (30, 5), of the green cell, covers screen pixels 120 to 123.
    EXPECT_EQ(QColor(grabbed.pixel(121, 21)), QColor(0, 255, 0));

    // At four times the size the green cell starts at x = 96, so 99 is just inside it; in the same
    // way 195 is just inside the blue one, which starts at 192.
    QTest::mouseMove(window->canvas(), QPoint(24 * 4 + 3, 10));
    EXPECT_EQ(window->statusText(), QStringLiteral("CMD_GREEN"));
    QTest::mouseMove(window->canvas(), QPoint(48 * 4 + 3, 10));
    EXPECT_EQ(window->statusText(), QStringLiteral("CMD_BLUE"));
    // x = 288 is the first pixel to the right of the strip, where no cell is left to name.
    EXPECT_EQ(window->canvas()->cellIdAt(QPoint(72 * 4, 10)), QString());
}

TEST_F(StripPreviewWindowTest, TransparentPixelsLieOnACheckerboard) {
    controls.background = green;
    showAndWait();
    const QImage grabbed = window->canvas()->grab().toImage();
    // The green cell is transparent: the checkerboard's light and dark squares show through it.
    EXPECT_EQ(QColor(grabbed.pixel(33, 12)), QColor(204, 204, 204));
    EXPECT_EQ(QColor(grabbed.pixel(41, 12)), QColor(255, 255, 255));
    // An opaque cell hides the checkerboard completely.
    EXPECT_EQ(QColor(grabbed.pixel(5, 5)), QColor(255, 0, 0));
}

TEST(PreviewComposerTest, TheLastRequestWins) {
    session::WorkingSet workingSet;
    std::vector<model::ImageItem> items;
    items.emplace_back(true, "CMD_A", "a.bmp",
                       std::make_unique<imaging::Raster>(testing::solidPicture(16, 16, red)));
    exporting::StripSettings settings;
    // The height stays fixed and only the width changes, so the width of a result tells which
    // request it belongs to.
    settings.fit.height = 16;

    PreviewComposer composer;
    std::vector<int> widths;
    QObject::connect(&composer, &PreviewComposer::composed,
                     [&widths](const std::shared_ptr<const exporting::PreviewStrip>& strip) {
                         widths.push_back(strip->strip ? strip->strip->width() : 0);
                     });
    // No event loop runs between these calls, so requests 20 to 32 all arrive before the result
    // for 16 can be delivered.
    for (const int width : {16, 20, 24, 28, 32}) {
        settings.fit.width = width;
        composer.request(exporting::previewJob(items, settings));
    }
    EXPECT_TRUE(composer.busy());
    QSignalSpy composed(&composer, &PreviewComposer::composed);
    while (composer.busy()) {
        ASSERT_TRUE(composed.wait(redrawWait));
    }
    // The first request was running; of those made meanwhile only the last was composed.
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_EQ(widths.front(), 16);
    EXPECT_EQ(widths.back(), 32);
}

} // namespace
} // namespace glyphmason::preview
