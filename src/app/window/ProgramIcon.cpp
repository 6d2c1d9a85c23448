#include "app/window/ProgramIcon.h"

#include <QString>

// The resources of a static library are registered by hand, once, outside any namespace.
static void registerMainWindowResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(mainwindow);
        return true;
    }();
    (void)registered;
}

namespace glyphmason::app {

QIcon programIcon() {
    registerMainWindowResources();
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        icon.addFile(QStringLiteral(":/icons/program128-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace glyphmason::app
