#pragma once

#include "listview/ListNotify.h"

#include <QObject>
#include <QPointer>
#include <QRect>

class QLineEdit;
class QWidget;

namespace glyphmason::listview {

// The in-place editor of a list's text cells: a borderless one-line box laid over the cell. Tab,
// Enter and Escape end the edit, as does the focus moving anywhere else; the box then reports the
// edit (ListNotifyEndEdit, with the key that ended it) and hides itself.
class TextCellEditor : public QObject {
    Q_OBJECT

public:
    // The box lies this far inside the cell on every side.
    static constexpr int cellInset = 10;
    // Room between the box's edges and its text.
    static constexpr int textMargin = 5;
    // The characters that end an edit; 0 when the focus moved away.
    static constexpr unsigned short tabKey = 9;
    static constexpr unsigned short enterKey = 13;
    static constexpr unsigned short escapeKey = 27;

    TextCellEditor();
    ~TextCellEditor() override;

    // Opens a new box over `cell` (the parent's pixels) holding `text`, all of it selected, with the
    // keyboard focus. The box of an earlier edit goes. The keys that end the edit give the focus to
    // the parent.
    [[nodiscard]] bool start(QWidget* parent, int item, int column, const QRect& cell, const QString& text);

    // The box of the current or last edit; null before the first.
    [[nodiscard]] QLineEdit* box() const;
    [[nodiscard]] int item() const { return item_; }
    // The display position of the cell's column.
    [[nodiscard]] int column() const { return column_; }
    [[nodiscard]] unsigned short endKey() const { return endKey_; }

signals:
    // The end of an edit, sent as it happens.
    void notify(const glyphmason::listview::ListNotifyInfo& info);

private:
    class EditBox;

    // The box has lost the focus: reports the edit when `report` is set, and hides the box.
    void finish(bool report);

    QPointer<EditBox> box_;
    int item_ = -1;
    int column_ = -1;
    unsigned short endKey_ = 0;
};

} // namespace glyphmason::listview
