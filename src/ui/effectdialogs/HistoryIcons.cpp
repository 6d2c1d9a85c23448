/*
 * Builds the undo and redo icons from PNG files in the Qt resources.
 */
#include "effectdialogs/HistoryIcons.h"
#include "resources/Resources.h"

#include <QString>

namespace glyphmason::effectdialogs {

namespace {

QIcon iconFromResources(const QString& name) {
    // Must come before addFile, which looks up resource paths such as ":/icons/undo207-16.png".
    resources::registerResources();
    QIcon icon;
    for (const int size : {16, 32}) {
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace

QIcon undoIcon() {
    return iconFromResources(QStringLiteral("undo207"));
}

QIcon redoIcon() {
    return iconFromResources(QStringLiteral("redo206"));
}

} // namespace glyphmason::effectdialogs
