/*
 * Checks where the colour popup opens, how large it is, and what the popup and its button paint at
 * chosen pixels. Several tests build a popup directly and grab its picture without showing it;
 * those that need the real opening go through clickWith, whose action must close the popup again.
 * Expected colours are mostly read from the popup's look or the widget's palette, so they follow
 * the desktop's colours, while the coordinates depend on the fixture's button size and the popup's
 * layout.
 */
#include "PickerFixture.h"
#include "support/CaseNames.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QToolTip>

#include <memory>
#include <ostream>
#include <string>

namespace glyphmason::colorpicker::testing {
namespace {

QRgb pixelAt(const QImage& image, QPoint point) {
    return image.pixel(point);
}

// QColor::rgb() gives an opaque value, which is what an opaque pixel of a grabbed image compares
// equal to.
QRgb rgbOf(const QColor& colour) {
    return colour.rgb();
}

TEST_F(PickerFixture, PopupOpensUnderTheButtonAndAboveItNearTheBottomOfTheScreen) {
    const QRect workArea = picker->screen()->availableGeometry();
    // At the second position the button ends about 18 rows above the bottom of the work area. The
    // popup is more than 94 rows high, so it has to go above the button.
    for (const int hostTop : {workArea.top() + 20, workArea.bottom() - 50}) {
        host.move(workArea.left() + 30, hostTop);
        const QRect button(picker->mapToGlobal(QPoint(0, 0)), picker->size());
        QRect placed;
        clickWith([&](ColorPickerPopup& popup) {
            // The geometry is copied while the popup is open, since the picker has no active popup
            // after clickWith.
            placed = popup.geometry();
            press(popup, Qt::Key_Escape);
        });
        EXPECT_EQ(placed.left(), button.left());
        if (hostTop < workArea.center().y()) {
            // QRect::bottom() is the last row inside the rectangle. A button on rows 30 to 52
            // therefore has its popup start on row 53, touching it without overlap; the case above
            // the button mirrors this.
            EXPECT_EQ(placed.top(), button.bottom() + 1);
        } else {
            EXPECT_EQ(placed.bottom(), button.top() - 1);
        }
    }
}

TEST_F(PickerFixture, PopupWithTheMainWindowTextsIsAsWideAsTheWiderTextButAtLeastTheGrid) {
    const ColorPickerPopup popup(picker, std::nullopt, QStringLiteral("Default"),
                                 QStringLiteral("More Colors..."), true);
    const QFontMetrics metrics(popup.font());
    const int wider = std::max(metrics.horizontalAdvance(QStringLiteral("Default")),
                               metrics.horizontalAdvance(QStringLiteral("More Colors...")));
    // A text row is the font height plus 10. The grid takes 144 x 90, which is eight columns and
    // five rows of 18 pixels.
    const int textHeight = metrics.height() + 10;
    // A widest text of 120 pixels gives max(130, 144) + 4 = 148, so the grid decides; one of 150
    // gives 160 + 4 = 164.
    EXPECT_EQ(popup.size(), QSize(std::max(wider + 10, 144) + 4, 2 * textHeight + 90 + 4));
}

// The popup works out its picked cell on construction, so these popups need not be shown: the
// marker is the default entry, red is cell 16, and a colour outside the grid falls to the custom
// entry.
TEST_F(PickerFixture, PickedCellShowsTheCurrentColour) {
    const QString defaultText = picker->defaultText();
    const QString customText = picker->customText();
    EXPECT_EQ(ColorPickerPopup(picker, std::nullopt, defaultText, customText, true).pickedCell(),
              defaultCell);
    EXPECT_EQ(ColorPickerPopup(picker, red, defaultText, customText, true).pickedCell(), 16);
    EXPECT_EQ(ColorPickerPopup(picker, imaging::Rgb{1, 2, 3}, defaultText, customText, true).pickedCell(),
              customCell);
}

TEST_F(PickerFixture, ColourCellsShowTheirNamesAsToolTips) {
    ColorPickerPopup popup(picker, red, picker->defaultText(), picker->customText(), true);
    popup.show();
    const auto toolTipAt = [&popup](int cell) {
        const QPoint point = centreOf(popup, cell);
        // The help event is sent by hand, so the test neither moves the mouse nor waits for the
        // tool tip delay.
        QHelpEvent help(QEvent::ToolTip, point, popup.mapToGlobal(point));
        QApplication::sendEvent(&popup, &help);
        return QToolTip::text();
    };
    // The two text entries come first because QToolTip::text() reports the tip on show, and no
    // colour cell has put one up yet.
    EXPECT_TRUE(toolTipAt(defaultCell).isEmpty());
    EXPECT_TRUE(toolTipAt(customCell).isEmpty());
    EXPECT_EQ(toolTipAt(16), QStringLiteral("Red"));
    // The comparison is exact, including the space at the end of the name.
    EXPECT_EQ(toolTipAt(35), QStringLiteral("Pale green "));
    EXPECT_EQ(toolTipAt(39), QStringLiteral("White"));
    popup.hide();
}

TEST_F(PickerFixture, PopupPaintsPickedAndHotCellsInPixels) {
    ColorPickerPopup popup(picker, red, picker->defaultText(), picker->customText(), true);
    const PopupLook& look = popup.look();
    QImage image = popup.grab().toImage();

    EXPECT_EQ(pixelAt(image, {0, 0}), rgbOf(look.greyText));
    // Going inwards from the cell's corner there is one pixel of frame, one of fill, one of shadow
    // outline, then the colour. The outline runs from offset 2 to 15, which leaves the colour
    // offsets 3 to 14.
    const QPoint picked = cellRect(popup.layout(), 16).topLeft();
    EXPECT_EQ(pixelAt(image, picked), rgbOf(look.frame));
    EXPECT_EQ(pixelAt(image, picked + QPoint(1, 1)), rgbOf(look.pickedFill));
    EXPECT_EQ(pixelAt(image, picked + QPoint(2, 2)), rgbOf(look.buttonShadow));
    EXPECT_EQ(pixelAt(image, picked + QPoint(3, 3)), qRgb(255, 0, 0));
    EXPECT_EQ(pixelAt(image, picked + QPoint(15, 15)), rgbOf(look.buttonShadow));
    // A cell that is neither picked nor hot has the same outline and colour, but the menu colour
    // around them.
    const QPoint plain = cellRect(popup.layout(), 0).topLeft();
    EXPECT_EQ(pixelAt(image, plain + QPoint(1, 1)), rgbOf(look.menu));
    EXPECT_EQ(pixelAt(image, plain + QPoint(2, 2)), rgbOf(look.buttonShadow));
    EXPECT_EQ(pixelAt(image, plain + QPoint(3, 3)), qRgb(0, 0, 0));

    // The picked cell is not where the keys start: red is picked, yet the first Down makes the
    // default entry hot.
    press(popup, Qt::Key_Down);
    ASSERT_EQ(popup.hotCell(), defaultCell);
    // A grabbed image is a snapshot, so the hot state needs a new one.
    image = popup.grab().toImage();
    // The hot frame of a text entry lies two pixels inside its box, so offset 1 still shows the
    // menu colour and the fill begins at offset 3.
    const QPoint hot = popup.layout().defaultBox.topLeft();
    EXPECT_EQ(pixelAt(image, hot + QPoint(1, 1)), rgbOf(look.menu));
    EXPECT_EQ(pixelAt(image, hot + QPoint(2, 2)), rgbOf(look.frame));
    EXPECT_EQ(pixelAt(image, hot + QPoint(3, 3)), rgbOf(look.hotFill));
}

TEST_F(PickerFixture, PickedFillMixesALittleHighlightIntoTheMenuColour) {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(200, 100, 0));
    palette.setColor(QPalette::Highlight, QColor(0, 100, 255));
    const PopupLook look = popupLook(palette, true);
    // The weights are 207 for the window colour and 48 for the highlight, over 256, with fractions
    // cut off. This gives (161, 99, 47). Green is 99 although both inputs are 100, because the
    // weights add up to 255.
    EXPECT_EQ(look.pickedFill, QColor((207 * 200) >> 8, (207 * 100 + 48 * 100) >> 8, (48 * 255) >> 8));
}

// With the last constructor argument false the edge is two pixels deep: Midlight then Light from
// the top left, Shadow then Dark from the bottom right.
TEST_F(PickerFixture, PlainPopupHasARaisedEdge) {
    ColorPickerPopup popup(picker, red, picker->defaultText(), picker->customText(), false);
    const QImage image = popup.grab().toImage();
    EXPECT_EQ(pixelAt(image, {0, 0}), rgbOf(popup.palette().color(QPalette::Midlight)));
    EXPECT_EQ(pixelAt(image, {1, 1}), rgbOf(popup.palette().color(QPalette::Light)));
    const QPoint corner(popup.width() - 1, popup.height() - 1);
    EXPECT_EQ(pixelAt(image, corner), rgbOf(popup.palette().color(QPalette::Shadow)));
    EXPECT_EQ(pixelAt(image, corner - QPoint(1, 1)), rgbOf(popup.palette().color(QPalette::Dark)));
}

TEST_F(PickerFixture, PlainButtonDrawsSwatchSeparatorAndArrowInPixels) {
    // The plain drawing is used under the Windows style. setStyle does not take ownership, so the
    // test holds the style itself.
    const std::unique_ptr<QStyle> classic(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_NE(classic, nullptr);
    picker->setStyle(classic.get());
    ASSERT_FALSE(picker->isThemed());
    picker->setCurrentColour(imaging::Rgb{10, 200, 30});
    const QImage image = picker->grab().toImage();
    ASSERT_EQ(image.size(), QSize(70, 23));

    // The frame leaves (2, 2)-(67, 20); the edge insets that to (4, 4)-(65, 18).
    const QRgb black = qRgb(0, 0, 0);
    // The swatch's black outline runs from (4, 4) to (54, 18), and the colour fills (5, 5) to (53,
    // 17).
    EXPECT_EQ(pixelAt(image, {4, 4}), black);
    EXPECT_EQ(pixelAt(image, {54, 18}), black);
    EXPECT_EQ(pixelAt(image, {5, 5}), qRgb(10, 200, 30));
    EXPECT_EQ(pixelAt(image, {53, 17}), qRgb(10, 200, 30));
    // Button colour follows the swatch, then a dark and a light column side by side form the
    // separator.
    EXPECT_EQ(pixelAt(image, {55, 10}), rgbOf(picker->palette().color(QPalette::Button)));
    EXPECT_EQ(pixelAt(image, {58, 10}), rgbOf(picker->palette().color(QPalette::Dark)));
    EXPECT_EQ(pixelAt(image, {59, 10}), rgbOf(picker->palette().color(QPalette::Light)));
    // The arrow: five pixels, three and one on rows 10 to 12 from x = 61.
    for (const QPoint point :
         {QPoint(61, 10), QPoint(65, 10), QPoint(62, 11), QPoint(64, 11), QPoint(63, 12)}) {
        EXPECT_EQ(pixelAt(image, point), black) << point.x() << "," << point.y();
    }
    // The pixels just beside, above and below the arrow must not be black, or a larger arrow would
    // pass as well.
    for (const QPoint point : {QPoint(60, 10), QPoint(66, 10), QPoint(61, 11), QPoint(65, 11), QPoint(62, 12),
                               QPoint(64, 12), QPoint(63, 13), QPoint(63, 9)}) {
        EXPECT_NE(pixelAt(image, point), black) << point.x() << "," << point.y();
    }
    // Back to the application's style before the local one is destroyed, since the picker outlives
    // this function.
    picker->setStyle(nullptr);
}

TEST_F(PickerFixture, AFocusRectangleFramesTheContentWhileThePopupIsOpen) {
    ASSERT_TRUE(picker->isThemed());
    QStyleOptionButton option;
    option.initFrom(picker);
    const QRect content = picker->style()->subElementRect(QStyle::SE_PushButtonContents, &option, picker);
    const QImage closed = picker->grab().toImage();
    QImage open;
    clickWith([&](ColorPickerPopup& popup) {
        // Grabbed inside the action, because the rectangle is there only while the popup is open.
        open = picker->grab().toImage();
        press(popup, Qt::Key_Escape);
    });
    // Opened with the mouse, not the keyboard: the rectangle shows all the same.
    int changed = 0;
    // Compares the top row of the content area in both pictures. Some pixels may keep their
    // colour, so more than half must differ: 31 or more for a width of 60.
    for (int x = content.left(); x <= content.right(); ++x) {
        changed += open.pixel(x, content.top()) != closed.pixel(x, content.top()) ? 1 : 0;
    }
    EXPECT_GT(changed, content.width() / 2);
}

// When swatchShown is false, expected is the colour that must not appear.
struct SwatchCase {
    std::string name;
    bool enabled;
    PickerColour colour;
    bool swatchShown;
    QRgb expected;

    friend void PrintTo(const SwatchCase& c, std::ostream* os) { *os << c.name; }
};

class ThemedSwatch : public PickerFixture, public ::testing::WithParamInterface<SwatchCase> {};

TEST_P(ThemedSwatch, ShowsTheCurrentColourOrTheDefaultColourWhenEnabled) {
    const SwatchCase& c = GetParam();
    ASSERT_TRUE(picker->isThemed());
    picker->setEnabled(c.enabled);
    picker->setCurrentColour(c.colour);
    const QImage image = picker->grab().toImage();
    // Row 11 is the middle of the 23-pixel button, and column 20 lies well inside the swatch.
    const QRgb swatchMiddle = pixelAt(image, {20, 11});
    if (c.swatchShown) {
        EXPECT_EQ(swatchMiddle, c.expected);
    } else {
        EXPECT_NE(swatchMiddle, c.expected);
    }
}

// The marker case expects the fixture's default colour, and the disabled case uses the first
// case's colour to show that it is withheld.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThemedSwatch,
    ::testing::Values(SwatchCase{"CurrentColour", true, imaging::Rgb{10, 200, 30}, true, qRgb(10, 200, 30)},
                      SwatchCase{"DefaultMarker", true, std::nullopt, true, qRgb(225, 222, 212)},
                      SwatchCase{"Disabled", false, imaging::Rgb{10, 200, 30}, false, qRgb(10, 200, 30)}),
    glyphmason::testing::caseName);

} // namespace
} // namespace glyphmason::colorpicker::testing
