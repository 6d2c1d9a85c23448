// Reads a toolbar's Qt kits as a Qt program does and prints what it finds, for the command line's
// tests:
//   qt_kit_reader [--rcc FILE] theme SEARCH_PATH THEME ICON SIZE
//       the sizes QIcon::fromTheme finds for ICON, then the icon at SIZE in the Normal, Disabled and
//       Active modes, made from ICON, ICON-disabled and ICON-hot as a program makes them
//   qt_kit_reader [--rcc FILE] picture PATH     the picture at PATH (":/..." inside FILE)
//   qt_kit_reader --rcc FILE list               every file FILE adds under ":/", sorted
// Pixels are printed as Qt holds them, premultiplied ARGB in hexadecimal.
#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QStringList>

#include <cstdio>
#include <string>

namespace {

void printImage(const char* label, const QImage& picture) {
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::printf("%s %dx%d", label, pixels.width(), pixels.height());
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            std::printf(" %08x", unsigned(pixels.pixel(x, y)));
        }
    }
    std::printf("\n");
}

int printTheme(const QStringList& arguments) {
    QIcon::setThemeSearchPaths({arguments[0]});
    QIcon::setThemeName(arguments[1]);
    const QString& name = arguments[2];
    const int size = arguments[3].toInt();
    const QIcon themed = QIcon::fromTheme(name);
    std::printf("sizes");
    for (const QSize& available : themed.availableSizes()) {
        std::printf(" %dx%d", available.width(), available.height());
    }
    std::printf("\n");
    const struct {
        const char* label;
        QIcon::Mode mode;
        QString suffix;
    } modes[] = {{"Normal", QIcon::Normal, QString()},
                 {"Disabled", QIcon::Disabled, QStringLiteral("-disabled")},
                 {"Active", QIcon::Active, QStringLiteral("-hot")}};
    QIcon icon;
    for (const auto& mode : modes) {
        const QIcon look = QIcon::fromTheme(name + mode.suffix);
        for (const QSize& available : look.availableSizes()) {
            icon.addPixmap(look.pixmap(available), mode.mode);
        }
    }
    for (const auto& mode : modes) {
        printImage(mode.label, icon.pixmap(QSize(size, size), mode.mode).toImage());
    }
    return themed.isNull() ? 1 : 0;
}

} // namespace

QStringList resourceFiles() {
    QStringList files;
    QDirIterator found(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        files.append(found.next().mid(2));
    }
    files.sort();
    return files;
}

int main(int argc, char** argv) {
    const QGuiApplication application(argc, argv);
    QStringList arguments = QGuiApplication::arguments().mid(1);
    // Qt's own resources are there before any file is registered.
    const QStringList qtOwn = resourceFiles();
    if (arguments.size() >= 2 && arguments[0] == QStringLiteral("--rcc")) {
        if (!QResource::registerResource(arguments[1])) {
            std::fprintf(stderr, "cannot register %s\n", arguments[1].toLocal8Bit().constData());
            return 1;
        }
        arguments = arguments.mid(2);
    }
    if (arguments.size() == 5 && arguments[0] == QStringLiteral("theme")) {
        return printTheme(arguments.mid(1));
    }
    if (arguments.size() == 2 && arguments[0] == QStringLiteral("picture")) {
        const QImage picture(arguments[1]);
        printImage("picture", picture);
        return picture.isNull() ? 1 : 0;
    }
    if (arguments.size() == 1 && arguments[0] == QStringLiteral("list")) {
        for (const QString& file : resourceFiles()) {
            if (!qtOwn.contains(file)) {
                std::printf("%s\n", file.toUtf8().constData());
            }
        }
        return 0;
    }
    std::fprintf(stderr,
                 "usage: qt_kit_reader [--rcc FILE] (theme SEARCH THEME ICON SIZE | picture PATH | list)\n");
    return 2;
}
