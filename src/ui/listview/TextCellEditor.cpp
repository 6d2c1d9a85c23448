#include "listview/TextCellEditor.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace glyphmason::listview {

namespace {

// The character a key press ends an edit with, or 0 when it does not end it.
unsigned short endingKey(const QKeyEvent& event) {
    if (event.modifiers().testFlag(Qt::ControlModifier)) {
        return 0;
    }
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return TextCellEditor::tabKey;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TextCellEditor::enterKey;
    case Qt::Key_Escape:
        return TextCellEditor::escapeKey;
    default:
        return 0;
    }
}

// Keys the box has no use for that move the list's focus cell to another row.
bool movesToAnotherRow(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

// The box sees the keys that end the edit before the dialog it lives in can act on them.
class TextCellEditor::EditBox : public QLineEdit {
public:
    EditBox(TextCellEditor& editor, QWidget* parent) : QLineEdit(parent), editor_(&editor) {}

    // The editor lets go of a box it is about to delete, so that the box's last focus loss reports
    // nothing.
    void release() { editor_ = nullptr; }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const unsigned short ending = endingKey(*key);
            if (ending != 0) {
                key->accept();
                if (event->type() == QEvent::KeyPress) {
                    endWith(ending);
                }
                return true;
            }
            if (event->type() == QEvent::KeyPress && movesToAnotherRow(*key)) {
                // The edit ends, its text stored as a click elsewhere stores it, before the key goes
                // on to the list: what is typed next never lands in a row that has lost the focus.
                endWith(0);
                key->ignore();
                return false;
            }
        }
        return QLineEdit::event(event);
    }

    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // A menu opening over the box leaves the edit going. A window that is closing takes the
        // focus with it, and its list may already be gone: the edit ends without a report.
        if (event->reason() != Qt::PopupFocusReason && editor_ != nullptr) {
            editor_->finish(!window()->isHidden());
        }
    }

private:
    void endWith(unsigned short key) {
        if (editor_ != nullptr) {
            editor_->endKey_ = key;
        }
        if (QWidget* parent = parentWidget()) {
            parent->setFocus(Qt::OtherFocusReason);
        }
    }

    TextCellEditor* editor_;
};

TextCellEditor::TextCellEditor() = default;

TextCellEditor::~TextCellEditor() {
    if (box_) {
        box_->release();
        delete box_.data();
    }
}

bool TextCellEditor::start(QWidget* parent, int item, int column, const QRect& cell, const QString& text) {
    item_ = item;
    column_ = column;
    endKey_ = 0;
    if (box_) {
        box_->release();
        delete box_.data();
    }
    if (parent == nullptr) {
        return false;
    }
    box_ = new EditBox(*this, parent);
    box_->setFrame(false);
    box_->setGeometry(cell.adjusted(cellInset, cellInset, -cellInset, -cellInset));
    box_->setFont(parent->font());
    box_->setTextMargins(textMargin, 0, textMargin, 0);
    box_->setText(text);
    box_->show();
    // All selected, the caret at the start, so that the box shows the text's beginning.
    box_->setSelection(int(text.size()), -int(text.size()));
    box_->setFocus(Qt::OtherFocusReason);
    return true;
}

QLineEdit* TextCellEditor::box() const {
    return box_.data();
}

void TextCellEditor::finish(bool report) {
    if (report) {
        ListNotifyInfo info;
        info.from = box_.data();
        info.code = ListNotifyEndEdit;
        info.item = item_;
        info.subItem = column_;
        info.key = endKey_;
        info.text = box_->text();
        emit notify(info);
    }
    if (box_) {
        box_->hide();
    }
}

} // namespace glyphmason::listview
