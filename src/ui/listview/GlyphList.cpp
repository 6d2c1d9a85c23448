/*
 * Loads a strip of glyphs, turns its key colour into transparency once, and then draws single
 * cells cut from it. If the picture fails to load, the strip stays empty, count() is 0 and draw()
 * paints nothing.
 */
#include "listview/GlyphList.h"
#include "resources/Resources.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace glyphmason::listview {

namespace {

const QRgb transparentKey = qRgb(255, 0, 255);

} // namespace

GlyphList::GlyphList() {
    resources::registerResources();
    QImage image(QStringLiteral(":/listview/glyphs204.png"));
    if (image.isNull()) {
        return;
    }
    // The loop below treats each scan line as QRgb values, which needs 32 bits per pixel.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::replace_if(
            line, line + image.width(),
            [](QRgb pixel) { return qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)) == transparentKey; },
            qRgba(0, 0, 0, 0));
    }
    strip_ = QPixmap::fromImage(image);
}

void GlyphList::draw(QPainter& painter, int glyph, int x, int y, int width, int height) const {
    if (glyph < 0 || glyph >= count()) {
        return;
    }
    width = std::min(width, glyphSize);
    height = std::min(height, glyphSize);
    if (width < 1 || height < 1) {
        return;
    }
    // Glyph 3, for example, starts at x = 48 in the strip.
    painter.drawPixmap(x, y, strip_, glyph * glyphSize, 0, width, height);
}

} // namespace glyphmason::listview
