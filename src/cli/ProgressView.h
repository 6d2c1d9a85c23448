#pragma once

#include "cli/Progress.h"
#include "itemlist/ListModel.h"

#include <string>

namespace glyphmason::cli {

// Counts the items the core adds to a list as the steps of a progress stage, for as long as it lives.
class ProgressView : public itemlist::ListModelView {
public:
    ProgressView(itemlist::ListModel& list, Progress& progress, std::string label, int total = -1)
        : list_(list), progress_(progress), firstCount_(list.itemCount()) {
        progress_.stage(std::move(label), total);
        list_.setView(this);
    }
    ~ProgressView() override { list_.setView(nullptr); }
    ProgressView(const ProgressView&) = delete;
    ProgressView& operator=(const ProgressView&) = delete;

    void refreshScrollBars() override { progress_.advance(list_.itemCount() - firstCount_); }

private:
    itemlist::ListModel& list_;
    Progress& progress_;
    int firstCount_;
};

} // namespace glyphmason::cli
