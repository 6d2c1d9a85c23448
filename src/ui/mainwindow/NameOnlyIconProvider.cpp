/*
 * Answers a chooser's questions about icons and type texts: roots and folders first, then other
 * files through a name-only MIME lookup.
 */
#include "mainwindow/NameOnlyIconProvider.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace glyphmason::mainwindow {

namespace {

QMimeType typeByName(const QFileInfo& info) {
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

} // namespace

QIcon NameOnlyIconProvider::icon(IconType type) const {
    return QFileIconProvider::icon(type);
}

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const {
    // A root is a folder too, so it has to be tested first.
    if (info.isRoot()) {
        return icon(Drive);
    }
    if (info.isDir()) {
        return icon(Folder);
    }
    const QMimeType mime = typeByName(info);
    // For "notes.txt" this tries "text-plain", then "text-x-generic", then the plain file icon.
    return QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName(), icon(File)));
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
    if (info.isRoot()) {
        return QStringLiteral("Drive");
    }
    if (info.isDir()) {
        return QStringLiteral("Folder");
    }
    if (info.isSymLink()) {
        return QStringLiteral("Link");
    }
    return typeByName(info).comment();
}

} // namespace glyphmason::mainwindow
