#include "widgets/DialogUnits.h"

#include <QFontMetrics>

namespace glyphmason::widgets {

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average width of the 52 Latin letters, rounded, is the window system's base width.
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseWidth_ = (letters / 26 + 1) / 2;
    baseHeight_ = metrics.height();
}

// Rounded to the nearest pixel, as MapDialogRect does.
int DialogUnits::x(int dlu) const {
    return (dlu * baseWidth_ * 2 + (dlu >= 0 ? 4 : -4)) / 8;
}

int DialogUnits::y(int dlu) const {
    return (dlu * baseHeight_ * 2 + (dlu >= 0 ? 8 : -8)) / 16;
}

QRect DialogUnits::rect(int left, int top, int width, int height) const {
    return QRect(x(left), y(top), x(width), y(height));
}

QSize DialogUnits::size(int width, int height) const {
    return QSize(x(width), y(height));
}

QFont dialogFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace glyphmason::widgets
