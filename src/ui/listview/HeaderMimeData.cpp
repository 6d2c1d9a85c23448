/*
 * Offers a single format and hands out the stored identity of the source list for it.
 */
#include "listview/HeaderMimeData.h"

#include <QStringList>
#include <QVariant>

#include <utility>

namespace glyphmason::listview {

QString headerFormat() {
    return QStringLiteral("HEADERCLIPBOARDFORMAT");
}

HeaderMimeData::HeaderMimeData(QByteArray sourceIdentity) : sourceIdentity_(std::move(sourceIdentity)) {}

QStringList HeaderMimeData::formats() const {
    return {headerFormat()};
}

bool HeaderMimeData::hasFormat(const QString& format) const {
    return format == headerFormat();
}

QVariant HeaderMimeData::retrieveData(const QString& format, QMetaType /*type*/) const {
    // An invalid QVariant tells Qt that there is no data in the requested format.
    if (format != headerFormat()) {
        return {};
    }
    return sourceIdentity_;
}

} // namespace glyphmason::listview
