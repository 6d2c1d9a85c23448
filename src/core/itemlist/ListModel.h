#pragma once

#include "imaging/Raster.h"
#include "itemlist/ListColumn.h"
#include "itemlist/ListModelView.h"
#include "model/ImageItem.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace glyphmason::itemlist {

using model::ImageItem;

// Modifier bits of a click, as the mouse message's key state carries them.
enum Modifiers : int {
    NoModifier = 0,
    ShiftModifier = 0x4,
    CtrlModifier = 0x8,
};

// Width of a glyph of the list's glyph strip.
inline constexpr int glyphWidth = 16;

struct FocusCell {
    int item = -1;
    int position = -1;
    bool valid() const { return item != -1; }
};

// The image list's content, without a window: columns, the rows (the working set's items), the
// selection and the focus. The view is told what to refresh.
class ListModel {
public:
    ListModel();
    // One list per window: a copy would keep the view of the original, or point into its `noView_`.
    ListModel(const ListModel&) = delete;
    ListModel& operator=(const ListModel&) = delete;
    ListModel(ListModel&&) = delete;
    ListModel& operator=(ListModel&&) = delete;

    void setView(ListModelView* view) { view_ = view ? view : &noView_; }

    // The switches the selection rules read; those of drawing and scrolling belong to the widget.
    bool singleSelect = false;
    bool cellFocus = false;

    // Columns, by position.
    void appendColumn(const std::string& title, int width, int glyph, bool fixed, CellKind kind, int flags);
    bool resizeColumn(int position, int width);
    void moveColumn(int from, int to);
    int columnCount() const { return static_cast<int>(columns_.size()); }
    const std::vector<ListColumn>& columns() const { return columns_; }
    const ListColumn* column(int position) const;
    int columnWidth(int position) const;
    CellKind columnKind(int position) const;
    int columnFlags(int position) const;
    int columnSubItem(int position) const;
    int positionOfSubItem(int subItem) const;
    // The four columns of the main window; the third is `pathWidth` wide.
    void appendStandardColumns(int pathWidth);

    // Rows.
    std::vector<ImageItem>& items() { return items_; }
    const std::vector<ImageItem>& items() const { return items_; }
    int itemCount() const { return static_cast<int>(items_.size()); }
    int addItem(bool checked, const std::string& id, const std::string& path,
                std::unique_ptr<imaging::Raster> image);
    int appendItem(const ImageItem& item);
    bool addFile(const std::string& path);
    bool insertItem(int index, const ImageItem& item);
    bool removeItem(int index);
    void removeAllItems();

    // The main window's commands on the selection.
    void removeSelected();
    void clearAll();
    void moveSelectedTop();
    void moveSelectedUp();
    void moveSelectedDown();
    void moveSelectedBottom();

    // Item source.
    std::string cellText(int item, int subItem) const;
    bool setCellText(int item, int subItem, const std::string& text);
    CellKind cellKind(int item, int subItem) const;
    int cellFlags(int item, int subItem) const;
    std::string cellTipText(int item) const;

    // Selection and focus.
    bool selectAt(int item, int position, int modifiers);
    bool isSelected(int item) const { return selection_.count(item) != 0; }
    FocusCell focusCell() const;
    bool collectSelection(std::vector<int>& out) const;
    std::vector<int> selectedItems() const;
    void clearSelection();
    void dropFromSelection(int index);
    void emptySelection();
    void selectAll();
    // Replaces the selection with the rows `first` to `last` that exist, as a drag selection does,
    // without a notification: the anchor becomes the first of them, the focus the last, with no
    // focus column. When no row is in the range the anchor becomes -1 and the focus stays.
    void selectRows(int first, int last);
    const std::set<int>& selection() const { return selection_; }
    int anchorItem = -1;
    int focusItem = -1;
    int focusSubItem = -1;

private:
    // Puts an item already made into the array, growing it by doubling; false when it cannot grow.
    bool insertMade(int index, ImageItem&& item);
    // The frame of the four moves. `insertionIndex` gives where the copy of a selected index goes, or
    // -1 when that index does not move; `moved` counts the moves made so far.
    void moveSelected(bool descending, int (*insertionIndex)(int selected, int count, int moved));

    ListModelView noView_;
    ListModelView* view_ = &noView_;
    std::vector<ListColumn> columns_;
    std::vector<ImageItem> items_;
    std::set<int> selection_;
};

} // namespace glyphmason::itemlist
