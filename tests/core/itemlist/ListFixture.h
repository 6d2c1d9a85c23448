#pragma once

#include "itemlist/ListModel.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace glyphmason::itemlist::testing {

// Records every call the model makes on its view, in order; answers the in-view question as told.
class RecordingView : public ListModelView {
public:
    std::vector<std::string> calls;
    bool cellInView = true;

    void repaint() override { calls.emplace_back("repaint"); }
    void refreshScrollBars() override { calls.emplace_back("scrollBars"); }
    void notifySelected(int item, int position) override { record("selected", item, position); }
    bool isCellInView(int item, int position) override {
        record("inView", item, position);
        return cellInView;
    }
    void beginEdit(int item, int position) override { record("edit", item, position); }
    void startDeferredEdit() override { calls.emplace_back("deferredEdit"); }

private:
    void record(const char* name, int item, int position);
};

// A list whose rows have the IDs "row0", "row1", ... and paths of files that do not exist.
class ListFixture : public ::testing::Test {
protected:
    ListFixture() { list.setView(&view); }

    void fill(int count);
    // The rows by the index they had when filled.
    std::vector<int> order() const;
    // A plain click on the first row and Ctrl-clicks on the others; the view's record starts afresh.
    void select(std::initializer_list<int> rows);
    std::vector<int> selected() const { return {list.selection().begin(), list.selection().end()}; }

    glyphmason::testing::TempDir dir;
    RecordingView view;
    ListModel list;
};

} // namespace glyphmason::itemlist::testing
