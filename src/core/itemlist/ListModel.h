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
    [[nodiscard]] bool valid() const { return item != -1; }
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
    [[nodiscard]] bool resizeColumn(int position, int width);
    void moveColumn(int from, int to);
    [[nodiscard]] int columnCount() const { return static_cast<int>(columns_.size()); }
    [[nodiscard]] const std::vector<ListColumn>& columns() const { return columns_; }
    [[nodiscard]] const ListColumn* column(int position) const;
    [[nodiscard]] int columnWidth(int position) const;
    [[nodiscard]] CellKind columnKind(int position) const;
    [[nodiscard]] int columnFlags(int position) const;
    [[nodiscard]] int columnSubItem(int position) const;
    [[nodiscard]] int positionOfSubItem(int subItem) const;
    // The four columns of the main window; the third is `pathWidth` wide.
    void appendStandardColumns(int pathWidth);

    // Rows.
    [[nodiscard]] std::vector<ImageItem>& items() { return items_; }
    [[nodiscard]] const std::vector<ImageItem>& items() const { return items_; }
    [[nodiscard]] int itemCount() const { return static_cast<int>(items_.size()); }
    [[nodiscard]] int addItem(bool checked, const std::string& id, const std::string& path,
                              std::unique_ptr<imaging::Raster> image);
    [[nodiscard]] int appendItem(const ImageItem& item);
    [[nodiscard]] bool addFile(const std::string& path);
    // Adds each file as addFile does, in the order given; the files are decoded on the jobs of the
    // thread pool. How many were added.
    [[nodiscard]] int addFiles(const std::vector<std::string>& paths);
    // Appends an item made by the caller as it stands, without the copy appendItem makes; false when the
    // list cannot grow.
    [[nodiscard]] bool appendMadeItem(ImageItem&& item);
    // As addFile, but the row goes in before `index` (at the end for an index at or past it). The
    // rows from `index` on move one down and keep their selection, anchor and focus. Gives the new
    // row's index, or -1 when no file exists there or the array cannot grow.
    [[nodiscard]] int insertFile(int index, const std::string& path);
    [[nodiscard]] bool insertItem(int index, const ImageItem& item);
    [[nodiscard]] bool removeItem(int index);
    void removeAllItems();
    // Replaces every item with those given, as they are: nothing is copied or rebuilt.
    void replaceItems(std::vector<ImageItem>&& items);

    // The main window's commands on the selection.
    void removeSelected();
    void clearAll();
    void moveSelectedTop();
    void moveSelectedUp();
    void moveSelectedDown();
    void moveSelectedBottom();
    // Moves the selected rows as one block, in their order, to the place before the row `before` has
    // now (the end for the item count); they stay selected, the first the anchor, the last the focus.
    void moveSelectedTo(int before);
    // Checks or unchecks every selected row.
    void checkSelected(bool checked);
    // Checks every row, or unchecks them all when all are checked already.
    void checkAllOrNone();

    // Item source.
    [[nodiscard]] std::string cellText(int item, int subItem) const;
    [[nodiscard]] bool setCellText(int item, int subItem, const std::string& text);
    [[nodiscard]] CellKind cellKind(int item, int subItem) const;
    [[nodiscard]] int cellFlags(int item, int subItem) const;
    [[nodiscard]] std::string cellTipText(int item) const;

    // Selection and focus.
    [[nodiscard]] bool selectAt(int item, int position, int modifiers);
    [[nodiscard]] bool isSelected(int item) const { return selection_.count(item) != 0; }
    [[nodiscard]] FocusCell focusCell() const;
    bool collectSelection(std::vector<int>& out) const;
    [[nodiscard]] std::vector<int> selectedItems() const;
    void clearSelection();
    void dropFromSelection(int index);
    void emptySelection();
    void selectAll();
    // Replaces the selection with the rows `first` to `last` that exist, as a drag selection does,
    // without a notification: the anchor becomes the first of them, the focus the last, with no
    // focus column. When no row is in the range the anchor becomes -1 and the focus stays.
    void selectRows(int first, int last);
    [[nodiscard]] const std::set<int>& selection() const { return selection_; }
    int anchorItem = -1;
    int focusItem = -1;
    int focusSubItem = -1;

private:
    // Puts an item already made into the array, growing it by doubling; false when it cannot grow.
    [[nodiscard]] bool insertMade(int index, ImageItem&& item);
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
