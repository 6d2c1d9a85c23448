/*
 * Builds the fixed-size About dialog: the program icon, the name and version text, and an OK
 * button that accepts it.
 */
#include "app/window/AboutBox.h"

#include "app/window/ProgramIcon.h"
#include "controls/common/ControlId.h"
#include "controls/common/DialogUnits.h"

#include <QLabel>
#include <QPushButton>

namespace glyphmason::app {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("100"));
    setWindowTitle(QStringLiteral("About"));
    // Set before the units are made, since they are measured from this font and every rectangle
    // below is scaled by them.
    setFont(controls::dialogFont());
    const controls::DialogUnits units(font());
    setFixedSize(units.size(187, 89));

    auto* icon = new QLabel(this);
    const QSize iconSize(32, 32);
    icon->setPixmap(programIcon().pixmap(iconSize));
    // Only the position is in dialog units; the icon keeps its 32 by 32 size whatever the font.
    icon->setGeometry(QRect(units.rect(7, 14, 0, 0).topLeft(), iconSize));

    auto* text = new QLabel(QString::fromUtf8(productNameAndVersion) +
                                QStringLiteral("\n\nBuilds toolbar image strips from picture files."),
                            this);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text->setWordWrap(true);
    text->setGeometry(units.rect(37, 7, 143, 55));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    controls::setControlId(ok, 1);
    ok->setDefault(true);
    ok->setGeometry(units.rect(130, 68, 50, 14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace glyphmason::app
