/*
 * Turns on cell focus, collects the list's notifications in arrival order, and finds the points at
 * which tests click.
 */
#include "InteractionFixture.h"

#include <algorithm>

namespace glyphmason::listview::testing {

InteractionFixture::InteractionFixture() {
    model.cellFocus = true;
    connection_ = QObject::connect(list, &ImgListCtrl::listNotify,
                                   [this](const ListNotifyInfo& info) { notes.push_back(info); });
}

InteractionFixture::~InteractionFixture() {
    // The lambda holds this, and the list belongs to the base fixture, which is destroyed after
    // notes.
    QObject::disconnect(connection_);
}

QPoint InteractionFixture::cellPoint(int row, int position) const {
    const std::optional<QRect> rect = row == -1 ? list->columnRect(position) : list->cellRect(row, position);
    EXPECT_TRUE(rect.has_value()) << "row " << row << ", position " << position;
    // A missing cell fails the test without stopping it; the point is then (0, 0).
    return rect ? rect->center() : QPoint();
}

int InteractionFixture::count(int code) const {
    return static_cast<int>(std::count_if(notes.begin(), notes.end(),
                                          [code](const ListNotifyInfo& info) { return info.code == code; }));
}

} // namespace glyphmason::listview::testing
