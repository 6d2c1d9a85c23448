/*
 * Builds the shown window that the list tests draw and click in, with the palette, font and sizes
 * pinned so that expected pixels can be written as plain numbers. The constructor fills the
 * model's columns before the list is made on it, then sizes the client area; tests add rows and
 * grab the viewport as an image afterwards.
 */
#include "ListViewFixture.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

namespace glyphmason::listview::testing {

ListViewFixture::ListViewFixture() {
    model.appendStandardColumns(pathWidth);
    list = new ImgListCtrl(model, &host);
    elsewhere = new QLineEdit(&host);

    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, highlightedText);
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::Light, light);
    palette.setColor(QPalette::Dark, dark);
    list->setPalette(palette);
    QFont font = list->font();
    // A size in pixels does not depend on the screen's resolution, and without smoothing glyph
    // pixels can be compared with the exact text colour.
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    list->setFont(font);
    // After the palette and the font, which measure the row height anew.
    list->setRowHeight(fixedRowHeight);

    host.resize(700, 500);
    elsewhere->setGeometry(600, 450, 80, 24);
    host.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    // 363 is the header and ten whole rows of 33; 420 leaves 16 pixels free beside the columns'
    // 404.
    setClientSize(420, 363);
}

void ListViewFixture::addRows(int count) {
    for (int n = 0; n < count; ++n) {
        // Numbering goes on from the rows already there, so a second call repeats no id.
        const int row = model.itemCount();
        ASSERT_NE(model.addItem(row % 2 == 0, "CMD_ROW" + std::to_string(row), "", nullptr), -1);
    }
}

void ListViewFixture::setClientSize(int width, int height) {
    // Scroll bars that appear or go take their room from the client area; a few rounds settle it.
    QApplication::processEvents();
    for (int round = 0; round < 4 && list->viewport()->size() != QSize(width, height); ++round) {
        const QSize missing = QSize(width, height) - list->viewport()->size();
        list->resize(list->size() + missing);
        QApplication::processEvents();
    }
    ASSERT_EQ(list->viewport()->size(), QSize(width, height));
}

QImage ListViewFixture::grabClient() {
    // One fixed format keeps colour comparisons independent of what the platform grabs.
    return list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void ListViewFixture::focusList() {
    host.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
}

void ListViewFixture::focusElsewhere() {
    host.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
    elsewhere->setFocus();
    ASSERT_FALSE(list->hasFocus());
}

QColor colourAt(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y));
}

} // namespace glyphmason::listview::testing
