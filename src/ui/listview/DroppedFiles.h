#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace glyphmason::listview {

// The format a file manager drags files in.
[[nodiscard]] QString uriListFormat();

// The local files named by a text/uri-list, in its order; comments, blank lines and URLs of other
// schemes are left out.
[[nodiscard]] QStringList localFilesOf(const QByteArray& uriList);

} // namespace glyphmason::listview
