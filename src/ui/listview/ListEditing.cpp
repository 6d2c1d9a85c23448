#include "listview/ImgListCtrl.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace glyphmason::listview {

bool ImgListCtrl::beginEdit(int item, int position) {
    if (!bringCellIntoView(item, position) || !hasFocus()) {
        return false;
    }
    const std::optional<QRect> cell = cellRect(item, position);
    if (!cell) {
        return false;
    }
    const itemlist::ListColumn* column = model_.column(position);
    if (column == nullptr || column->kind != itemlist::CellKind::EditText) {
        return true;
    }
    // The cell shows its editing look before the box covers it.
    interaction.editing = true;
    viewport()->repaint();
    const QString text = QString::fromStdString(model_.cellText(item, column->subItem));
    interaction.editing = editor_.start(viewport(), item, position, *cell, text);
    return interaction.editing;
}

int ImgListCtrl::endEdit(const ListNotifyInfo& info) {
    interaction.editing = false;
    // The editor reports the column's display position.
    const int position = info.subItem;
    if (info.key != TextCellEditor::escapeKey) {
        // A cell that holds no text keeps nothing; the edit just ends.
        static_cast<void>(
            model_.setCellText(info.item, model_.columnSubItem(position), info.text.toStdString()));
        if (info.key == TextCellEditor::tabKey) {
            // Moves on to the next cell once this notification is over.
            QCoreApplication::postEvent(
                this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, QGuiApplication::keyboardModifiers()));
        }
        notifyParent(ListNotifyModified, info.item, position);
    }
    repaintRow(info.item);
    return 0;
}

} // namespace glyphmason::listview
