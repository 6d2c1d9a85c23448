/*
 * Checks the box that shows and hides the preview window: where it sits, where the preview lands
 * on the screen, and that the choice is kept in the settings. Each test starts with open(), which
 * stores a remembered choice before it builds the window, so that the window can start from it.
 * The tests then click the box or close the preview, and look at geometries, visibility or the
 * stored value.
 */
#include "mainwindow/MainDialog.h"
#include "mainwindow/MainTemplate.h"
#include "preview/StripPreviewWindow.h"
#include "support/FakeUserDialogs.h"
#include "support/TempDir.h"
#include "widgets/ControlId.h"
#include "widgets/DialogUnits.h"

#include <QApplication>
#include <QCheckBox>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace glyphmason::mainwindow {
namespace {

const QString shownKey = QStringLiteral("preview/shown");

// A main window made after the remembered visibility is set as the test says, in settings of the
// test's own: CTest runs tests side by side.
class PreviewBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path holds only for QSettings objects made afterwards, so it is set before open()
        // makes its first one.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(settings.path()));
    }

    void open(bool rememberedShown) {
        QSettings().setValue(shownKey, rememberedShown);
        window = std::make_unique<MainDialog>(workingSet, dialogs);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    [[nodiscard]] QCheckBox* box() const {
        return widgets::findControl<QCheckBox>(window.get(), controlNumber(MainControl::PreviewBox));
    }

    // A hidden control gets a null rectangle. That intersects nothing, so it cannot count as an
    // overlap, and a control that appears or vanishes still makes two results differ.
    [[nodiscard]] std::map<MainControl, QRect> templateGeometries() const {
        std::map<MainControl, QRect> places;
        for (const TemplateControl& entry : mainTemplate) {
            const QWidget* control = widgets::findControl(window.get(), controlNumber(entry.id));
            places[entry.id] = control->isVisible() ? control->geometry() : QRect();
        }
        return places;
    }

    testing::TempDir settings;
    session::WorkingSet workingSet;
    testing::FakeUserDialogs dialogs;
    // Members are destroyed in reverse order, so the window goes before the dialogs and the
    // working set it was built on, and the settings folder goes last.
    std::unique_ptr<MainDialog> window;
};

TEST_F(PreviewBoxTest, SitsInTheFreeSpaceBelowBottomAndFollowsTheRightEdge) {
    open(false);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->text(), QStringLiteral("Pre&view"));
    EXPECT_FALSE(box()->isChecked());
    // Dialog units scale with the font, so the expected place is worked out from the window's own
    // font.
    const widgets::DialogUnits units(window->font());
    EXPECT_EQ(box()->geometry(), units.rect(424, 122, 59, 10));
    for (const auto& [id, place] : templateGeometries()) {
        EXPECT_FALSE(place.intersects(box()->geometry())) << "overlaps control " << controlNumber(id);
    }

    window->resize(window->size() + QSize(100, 0));
    EXPECT_EQ(box()->geometry(), units.rect(424, 122, 59, 10).translated(100, 0));
}

TEST_F(PreviewBoxTest, ShowsThePreviewBesideTheWindowWithoutMovingAControl) {
    open(false);
    const auto before = templateGeometries();
    EXPECT_FALSE(window->stripPreview()->isVisible());

    box()->click();

    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->stripPreview()));
    EXPECT_EQ(templateGeometries(), before);
    // Beside the window where the screen leaves room for it (the next test takes the screens without).
    const QRect area = window->screen()->availableGeometry();
    const QRect preview = window->stripPreview()->frameGeometry();
    const QRect main = window->frameGeometry();
    // QRect::right() is the last column inside, so the difference counts free columns: with
    // area.right() 1919 and main.right() 1499, 420 are free and a preview 400 wide fits. One side
    // with room is enough.
    const bool room =
        area.right() - main.right() >= preview.width() || area.bottom() - main.bottom() >= preview.height() ||
        main.left() - area.left() >= preview.width() || main.top() - area.top() >= preview.height();
    EXPECT_EQ(preview.intersects(main), !room);
    EXPECT_TRUE(area.contains(preview));
    EXPECT_TRUE(QSettings().value(shownKey).toBool());

    box()->click();
    EXPECT_FALSE(window->stripPreview()->isVisible());
    EXPECT_FALSE(QSettings().value(shownKey).toBool());
}

TEST_F(PreviewBoxTest, WithNoRoomBesideTheWindowThePreviewOpensOverItFullyOnTheScreen) {
    open(false);
    // With an area of 1920 by 1080 at the origin, the third place below starts at (1919 - 1879,
    // 1079 - 1039) = (40, 40) and measures 1880 by 1040, so it ends on the area's last pixel.
    const QRect area = window->screen()->availableGeometry();
    // The window filling the screen, then standing at each corner, too big to leave room beside it.
    const std::vector<QRect> places{
        area,
        QRect(area.topLeft(), window->minimumSize().expandedTo(area.size() - QSize(40, 40))),
        QRect(area.bottomRight() - QPoint(area.width() - 41, area.height() - 41),
              window->minimumSize().expandedTo(area.size() - QSize(40, 40))),
    };
    for (const QRect& place : places) {
        window->setGeometry(place);
        QApplication::processEvents();
        box()->click();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->stripPreview()));
        const QRect preview = window->stripPreview()->frameGeometry();
        EXPECT_TRUE(area.contains(preview))
            << preview.x() << "," << preview.y() << " " << preview.width() << "x" << preview.height();
        // Hides the preview again; otherwise the next round's click would close it instead of
        // opening it.
        box()->click();
    }
}

TEST_F(PreviewBoxTest, ARememberedPreviewOpensWithTheWindowAndClosingItClearsTheBox) {
    open(true);
    EXPECT_TRUE(box()->isChecked());
    // It follows the window once the window has its frame, or after half a second without one.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->stripPreview()->isVisible(); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->stripPreview()));

    // Closed from its own side, not through the box, so the box and the stored value have to
    // follow.
    window->stripPreview()->close();

    EXPECT_FALSE(box()->isChecked());
    EXPECT_FALSE(QSettings().value(shownKey).toBool());
}

} // namespace
} // namespace glyphmason::mainwindow
