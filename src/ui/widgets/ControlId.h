#pragma once

#include <QString>
#include <QWidget>

namespace glyphmason::widgets {

// Every control carries its template number as its object name, so code and tests find it by number.
inline void setControlId(QWidget* widget, int id) {
    widget->setObjectName(QString::number(id));
}

[[nodiscard]] inline int controlId(const QWidget* widget) {
    bool ok = false;
    const int id = widget->objectName().toInt(&ok);
    return ok ? id : -1;
}

template <typename T = QWidget> [[nodiscard]] T* findControl(const QWidget* parent, int id) {
    return parent->findChild<T*>(QString::number(id));
}

} // namespace glyphmason::widgets
