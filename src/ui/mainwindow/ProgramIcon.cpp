/*
 * Builds the program icon from three embedded PNG images, registering the resources before their
 * paths are used.
 */
#include "mainwindow/ProgramIcon.h"
#include "resources/Resources.h"

#include <QString>

namespace glyphmason::mainwindow {

QIcon programIcon() {
    resources::registerResources();
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        icon.addFile(QStringLiteral(":/icons/program128-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace glyphmason::mainwindow
