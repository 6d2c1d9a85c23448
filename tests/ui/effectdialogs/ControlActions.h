#pragma once

#include "widgets/ControlId.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace glyphmason::effectdialogs::testing {

// What a user does to a control found by its number.
inline void click(const QWidget& dialog, int controlId) {
    QTest::mouseClick(widgets::findControl<QPushButton>(&dialog, controlId), Qt::LeftButton);
}

inline void type(const QWidget& dialog, int controlId, const QString& text) {
    QLineEdit* edit = widgets::findControl<QLineEdit>(&dialog, controlId);
    edit->clear();
    QTest::keyClicks(edit, text);
}

} // namespace glyphmason::effectdialogs::testing
