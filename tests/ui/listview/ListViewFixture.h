#pragma once

#include "itemlist/ListModel.h"
#include "listview/ImgListCtrl.h"

#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace glyphmason::listview::testing {

inline constexpr int fixedRowHeight = 33;
// The standard columns are then 21, 150, 200 and 33 pixels wide: 404 in all.
inline constexpr int pathWidth = 200;
inline constexpr int standardTotalWidth = 404;
// Left edges of the standard columns.
inline constexpr int idLeft = 21;
inline constexpr int pathLeft = 171;
inline constexpr int thumbnailLeft = 371;

// Colours the fixture's palette gives the list.
inline const QColor base{255, 255, 255};
inline const QColor text{0, 0, 0};
inline const QColor highlight{0, 0, 160};
inline const QColor highlightedText{255, 255, 255};
inline const QColor button{212, 208, 200};
inline const QColor light{250, 250, 250};
inline const QColor dark{128, 128, 128};

// A shown window holding the list with the main window's four columns, a fixed row height of 33, a
// known palette and an unsmoothed font, and a line edit that can take the focus away from the list.
class ListViewFixture : public ::testing::Test {
protected:
    ListViewFixture();

    // Rows "CMD_ROW<n>" with empty paths and no pictures, checked when n is even.
    void addRows(int count);
    // Resizes the list until its client area (the viewport) has this size.
    void setClientSize(int width, int height);
    QImage grabClient();
    void focusList();
    void focusElsewhere();
    // The top of a row's rectangle while the first row is 0.
    static int rowTop(int row) { return fixedRowHeight + row * fixedRowHeight; }

    itemlist::ListModel model;
    QWidget host;
    ImgListCtrl* list;
    QLineEdit* elsewhere;
};

QColor colourAt(const QImage& image, int x, int y);

} // namespace glyphmason::listview::testing
