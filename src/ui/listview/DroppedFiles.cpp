/*
 * Extracts local paths from a dropped URI list, line by line.
 */
#include "listview/DroppedFiles.h"

#include <QUrl>

namespace glyphmason::listview {

QString uriListFormat() {
    return QStringLiteral("text/uri-list");
}

QStringList localFilesOf(const QByteArray& uriList) {
    QStringList files;
    for (const QByteArray& line : uriList.split('\n')) {
        // Splitting at the line feed leaves the carriage return of a CRLF ending, which trimming
        // removes along with other surrounding white space.
        const QByteArray entry = line.trimmed();
        if (entry.isEmpty() || entry.startsWith('#')) {
            continue;
        }
        const QUrl url = QUrl::fromEncoded(entry, QUrl::StrictMode);
        if (url.isValid() && url.isLocalFile()) {
            files.append(url.toLocalFile());
        }
    }
    return files;
}

} // namespace glyphmason::listview
