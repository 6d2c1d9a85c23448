#pragma once

#include <QString>

class QObject;

namespace glyphmason::listview {

// The notifications the list sends to its parent.
enum ListNotifyCode : int {
    ListNotifySelected = -1501,
    ListNotifyButtonUp = -1502,
    ListNotifyRightClick = -1503,
    ListNotifyDoubleClick = -1504,
    ListNotifyEndEdit = -1505,
    ListNotifyModified = -1506,
};

// One notification, as the list and its editor fill it.
struct ListNotifyInfo {
    const QObject* from = nullptr;
    int idFrom = -1;
    int code = 0;
    int item = -1;
    // The subItem of the column concerned (the editor sends a display position here).
    int subItem = 0;
    // The character that ended an edit; 0 otherwise.
    unsigned short key = 0;
    // The edited text; empty for the list's own notifications.
    QString text;
};

} // namespace glyphmason::listview
