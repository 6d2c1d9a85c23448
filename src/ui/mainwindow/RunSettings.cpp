#include "mainwindow/RunSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace glyphmason::mainwindow::runsettings {

namespace {

const QString geometryKey = QStringLiteral("window/geometry");

// Under the organisation and application names the program gives itself at start.
QSettings settings() {
    return QSettings();
}

// Choosers are told apart by their title; the Add chooser has none and goes by its first filter.
QString chooserKey(const session::FileChooser& chooser) {
    const std::string& name =
        !chooser.title.empty() || chooser.filters.empty() ? chooser.title : chooser.filters.front().text;
    QString key = QString::fromStdString(name);
    // A slash would open a group of its own.
    key.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return QStringLiteral("folders/") + (key.isEmpty() ? QStringLiteral("untitled") : key);
}

} // namespace

QByteArray windowGeometry() {
    return settings().value(geometryKey).toByteArray();
}

void setWindowGeometry(const QByteArray& geometry) {
    settings().setValue(geometryKey, geometry);
}

QString chooserFolder(const session::FileChooser& chooser) {
    const QString folder = settings().value(chooserKey(chooser)).toString();
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

void rememberChosenFile(const session::FileChooser& chooser, const QString& path) {
    settings().setValue(chooserKey(chooser), QFileInfo(path).absolutePath());
}

} // namespace glyphmason::mainwindow::runsettings
