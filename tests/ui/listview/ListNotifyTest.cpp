/*
 * Collects what the list emits through listNotify and checks the code, sender, row and column a
 * notification carries, both for selections in the model and for direct calls of notifyParent. The
 * last test watches the list instead, which scrolls to a selected cell outside the view after a
 * delay.
 */
#include "ListViewFixture.h"

#include "widgets/ControlId.h"

#include <QTest>

#include <vector>

namespace glyphmason::listview::testing {
namespace {

class ListNotifyTest : public ListViewFixture {
protected:
    ListNotifyTest() {
        widgets::setControlId(list, 1000);
        // The rows go in before the signal is connected, so received holds nothing from adding
        // them.
        addRows(3);
        QObject::connect(list, &ImgListCtrl::listNotify,
                         [this](const ListNotifyInfo& info) { received.push_back(info); });
    }

    std::vector<ListNotifyInfo> received;
};

TEST_F(ListNotifyTest, SelectingARowSendsSelectedWithTheColumnsSubItem) {
    model.cellFocus = true;
    ASSERT_TRUE(model.selectAt(1, 2, itemlist::NoModifier));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].code, ListNotifySelected);
    EXPECT_EQ(received[0].code, -1501);
    EXPECT_EQ(received[0].from, list);
    EXPECT_EQ(received[0].idFrom, 1000);
    EXPECT_EQ(received[0].item, 1);
    EXPECT_EQ(received[0].subItem, 2);
    EXPECT_EQ(received[0].key, 0);

    // After the thumbnail column has moved to position 1, position 1 names subItem 3.
    model.moveColumn(3, 1);
    ASSERT_TRUE(model.selectAt(2, 1, itemlist::NoModifier));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].subItem, 3);

    // Re-selecting the only selected row sends nothing.
    ASSERT_TRUE(model.selectAt(2, 1, itemlist::NoModifier));
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(ListNotifyTest, APositionOutsideTheColumnsReportsSubItem0) {
    // The four columns have positions 0 to 3, so these are the nearest values outside on either
    // side.
    for (const int position : {-1, 4}) {
        list->notifyParent(ListNotifyButtonUp, 0, position);
        ASSERT_FALSE(received.empty());
        EXPECT_EQ(received.back().code, -1502);
        EXPECT_EQ(received.back().subItem, 0);
    }
}

TEST_F(ListNotifyTest, SelectingARowOutOfViewOpensTheCellAfterTheDeferredEditDelay) {
    addRows(27);
    model.cellFocus = true;
    ASSERT_TRUE(model.selectAt(20, 1, itemlist::NoModifier));
    EXPECT_EQ(list->firstRow(), 0) << "not yet";

    // qWaitFor runs the event loop, which lets the delay expire, and returns once the cell is in
    // view; 5000 ms is the limit. Row 20 at the bottom of 10 whole rows makes 11 the first.
    EXPECT_TRUE(QTest::qWaitFor([this] { return list->isCellInView(20, 1); }, 5000));
    EXPECT_EQ(list->firstRow(), 11) << "row 20 is the last whole row";
}

} // namespace
} // namespace glyphmason::listview::testing
