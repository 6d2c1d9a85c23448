#include "effects/dialogs/HistoryIcons.h"

#include <QString>

// The resources of a static library are registered by hand, once, from outside any namespace.
static void registerEffectDialogResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(effectdialogs);
        return true;
    }();
    static_cast<void>(registered);
}

namespace glyphmason::effects::dialogs {

namespace {

QIcon iconFromResources(const QString& name) {
    registerEffectDialogResources();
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

} // namespace glyphmason::effects::dialogs
