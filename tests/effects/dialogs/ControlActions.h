#pragma once

#include "controls/common/ControlId.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace glyphmason::effects::dialogs::testing {

// What a user does to a control found by its number.
inline void click(const QWidget& dialog, int controlId) {
    QTest::mouseClick(controls::findControl<QPushButton>(&dialog, controlId), Qt::LeftButton);
}

inline void type(const QWidget& dialog, int controlId, const QString& text) {
    QLineEdit* edit = controls::findControl<QLineEdit>(&dialog, controlId);
    edit->clear();
    QTest::keyClicks(edit, text);
}

} // namespace glyphmason::effects::dialogs::testing
