#include "mainwindow/RunSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <array>
#include <cstdint>

#include <sys/statfs.h>
#include <unistd.h>

namespace glyphmason::mainwindow::runsettings {

namespace {

const QString geometryKey = QStringLiteral("window/geometry");
const QString lastOptionsKey = QStringLiteral("options/last");

// A path holds slashes, which would open groups: it is kept by its bytes in hexadecimal.
QString workspaceKey(const QString& workspacePath) {
    return QStringLiteral("options/workspaces/") + QString::fromLatin1(workspacePath.toUtf8().toHex());
}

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

bool onKernelFileSystem(const QString& folder) {
    const QString path = QDir::cleanPath(QFileInfo(folder).canonicalFilePath());
    for (const char* root : {"/proc", "/sys", "/dev"}) {
        const QString kernelRoot = QString::fromLatin1(root);
        if (path == kernelRoot || path.startsWith(kernelRoot + QLatin1Char('/'))) {
            return true;
        }
    }
    // The same file systems mounted elsewhere: proc, sysfs, devpts, debugfs, securityfs, cgroup, cgroup2,
    // tracefs, configfs, bpf, pstore, efivarfs.
    constexpr std::array<std::int64_t, 12> kernelTypes{0x9fa0,     0x62656572, 0x1cd1,     0x64626720,
                                                       0x73636673, 0x27e0eb,   0x63677270, 0x74726163,
                                                       0x62656570, 0xcafe4a11, 0x6165676c, 0xde5e81e4};
    struct statfs info {};
    if (::statfs(QFile::encodeName(path).constData(), &info) != 0) {
        return false;
    }
    for (const std::int64_t type : kernelTypes) {
        if (std::int64_t(info.f_type) == type) {
            return true;
        }
    }
    return false;
}

} // namespace

bool remembersFolder(const QString& folder, bool forSaving) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || onKernelFileSystem(folder)) {
        return false;
    }
    return !forSaving || ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

QVariantMap lastOptions() {
    return settings().value(lastOptionsKey).toMap();
}

void setLastOptions(const QVariantMap& options) {
    settings().setValue(lastOptionsKey, options);
}

QVariantMap workspaceOptions(const QString& workspacePath) {
    return settings().value(workspaceKey(workspacePath)).toMap();
}

void setWorkspaceOptions(const QString& workspacePath, const QVariantMap& options) {
    settings().setValue(workspaceKey(workspacePath), options);
}

QByteArray windowGeometry() {
    return settings().value(geometryKey).toByteArray();
}

void setWindowGeometry(const QByteArray& geometry) {
    settings().setValue(geometryKey, geometry);
}

QString chooserFolder(const session::FileChooser& chooser, bool forSaving) {
    const QString folder = settings().value(chooserKey(chooser)).toString();
    return remembersFolder(folder, forSaving) ? folder : QString();
}

void rememberChosenFile(const session::FileChooser& chooser, const QString& path, bool forSaving) {
    const QString folder = QFileInfo(path).absolutePath();
    if (remembersFolder(folder, forSaving)) {
        settings().setValue(chooserKey(chooser), folder);
    }
}

} // namespace glyphmason::mainwindow::runsettings
