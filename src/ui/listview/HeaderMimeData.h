#pragma once

#include <QByteArray>
#include <QMimeData>

namespace glyphmason::listview {

// The format of a header drag, registered under this name where the platform names its formats.
[[nodiscard]] QString headerFormat();

// What a header drag carries: the header format only, whose data (the identity of the list the drag
// started in) is made when a target asks for it.
class HeaderMimeData : public QMimeData {
    Q_OBJECT

public:
    explicit HeaderMimeData(QByteArray sourceIdentity);

    QStringList formats() const override;
    bool hasFormat(const QString& format) const override;

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override;

private:
    QByteArray sourceIdentity_;
};

} // namespace glyphmason::listview
