/*
 * Lays out a fixed box in dialog units from a template: the icon, a wrapped text and a default OK
 * button that accepts the dialog and so ends its modal run.
 */
#include "mainwindow/AboutBox.h"

#include "mainwindow/ProgramIcon.h"
#include "widgets/DialogTemplate.h"

#include <QLabel>
#include <QPushButton>

namespace glyphmason::mainwindow {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    const widgets::DialogTemplate dialogTemplate(this, 100, QStringLiteral("About"), 187, 89);

    auto* icon = new QLabel(this);
    dialogTemplate.place(icon, -1, {7, 14, 0, 0});
    // An icon keeps its own size wherever the template puts it.
    const QSize iconSize(32, 32);
    icon->setPixmap(programIcon().pixmap(iconSize));
    // This comes after place(), whose rectangle has zero width and height; the icon's size is set
    // here in pixels, not in dialog units.
    icon->resize(iconSize);

    QLabel* text =
        dialogTemplate.addText(QString::fromStdString(productNameAndVersion) +
                                   QStringLiteral("\n\nBuilds toolbar image strips from picture files."),
                               {37, 7, 143, 55}, Qt::AlignHCenter);
    text->setWordWrap(true);

    QPushButton* ok = dialogTemplate.addButton(1, QStringLiteral("OK"), {130, 68, 50, 14});
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace glyphmason::mainwindow
