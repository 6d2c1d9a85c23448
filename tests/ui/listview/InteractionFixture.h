#pragma once

#include "ListViewFixture.h"

#include <QPoint>

#include <vector>

namespace glyphmason::listview::testing {

// The list fixture with cell focus on, as the main window has it, recording every notification.
class InteractionFixture : public ListViewFixture {
protected:
    InteractionFixture();
    ~InteractionFixture() override;

    QWidget* client() const { return list->viewport(); }
    // The middle of a cell, or of a header item for row -1, in client pixels.
    QPoint cellPoint(int row, int position) const;
    // The number of notifications received with this code.
    int count(int code) const;
    bool isChecked(int row) const { return model.items()[static_cast<std::size_t>(row)].checked; }
    const std::string& idOf(int row) const { return model.items()[static_cast<std::size_t>(row)].id; }
    std::vector<int> selected() const { return model.selectedItems(); }

    std::vector<ListNotifyInfo> notes;

private:
    QMetaObject::Connection connection_;
};

} // namespace glyphmason::listview::testing
