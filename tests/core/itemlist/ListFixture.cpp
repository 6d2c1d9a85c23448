/*
 * Builds numbered rows and selections for the list tests and turns the rows back into numbers.
 * fill() and select() end by clearing the view's record, so a test sees only the calls that
 * follow.
 */
#include "ListFixture.h"

namespace glyphmason::itemlist::testing {

void RecordingView::record(const char* name, int item, int position) {
    calls.push_back(std::string(name) + " " + std::to_string(item) + " " + std::to_string(position));
}

void ListFixture::fill(int count) {
    // Needs an empty list, since each returned index must equal the row number.
    for (int row = 0; row < count; ++row) {
        const std::string id = "row" + std::to_string(row);
        ASSERT_EQ(list.appendItem(model::ImageItem(true, id, dir.file(id + ".png"), nullptr)), row);
    }
    view.calls.clear();
}

std::vector<int> ListFixture::order() const {
    std::vector<int> rows;
    for (const model::ImageItem& item : list.items()) {
        // Drops the "row" prefix; an ID without a number after three characters makes stoi throw.
        rows.push_back(std::stoi(item.id.substr(3)));
    }
    return rows;
}

void ListFixture::select(std::initializer_list<int> rows) {
    int modifiers = NoModifier;
    for (const int row : rows) {
        ASSERT_TRUE(list.selectAt(row, -1, modifiers));
        // Ctrl toggles, so a row listed twice would end up unselected.
        modifiers = CtrlModifier;
    }
    view.calls.clear();
}

} // namespace glyphmason::itemlist::testing
