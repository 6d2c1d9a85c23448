#pragma once

#include <QFileIconProvider>

namespace glyphmason::mainwindow {

// The icons and type texts of a file chooser, told from the file's name and kind alone. The usual
// provider reads a file without a known extension to learn its type, on whichever thread asks: a file
// such as /proc/kmsg then blocks the chooser, and so the window, until the kernel has something to say.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    [[nodiscard]] QIcon icon(IconType type) const override;
    [[nodiscard]] QIcon icon(const QFileInfo& info) const override;
    [[nodiscard]] QString type(const QFileInfo& info) const override;
};

} // namespace glyphmason::mainwindow
