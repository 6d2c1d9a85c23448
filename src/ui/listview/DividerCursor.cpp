#include "listview/DividerCursor.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>

namespace glyphmason::listview {

namespace {

// The middle of the gap between the picture's two bars.
constexpr int hotSpot = 15;

} // namespace

QCursor dividerCursor() {
    const QImage picture(QStringLiteral(":/listview/cursor202.png"));
    if (picture.isNull()) {
        return QCursor(Qt::SplitHCursor);
    }
    QPixmap pixmap = QPixmap::fromImage(picture);
    // Magenta is where the cursor shows what lies beneath.
    pixmap.setMask(pixmap.createMaskFromColor(QColor(255, 0, 255), Qt::MaskInColor));
    return QCursor(pixmap, hotSpot, hotSpot);
}

} // namespace glyphmason::listview
