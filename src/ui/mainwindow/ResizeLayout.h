#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

class QSizeGrip;

namespace glyphmason::mainwindow {

// How a control follows a resize of its dialog.
enum class Anchor { Fixed, RightEdge, BottomEdge, RightAndBottom, Grow };

// Keeps every control at its initial place, moved or grown by the change of the dialog's client size
// since the layout started, and a size grip in the bottom-right corner.
class ResizeLayout {
public:
    explicit ResizeLayout(QWidget* dialog);

    // Remembers the control's current rectangle as its initial place.
    void add(QWidget* control, Anchor anchor);
    // Takes the dialog's current client size as the initial one and places the size grip.
    void start();
    // Places every control for the dialog's current client size.
    void apply();

private:
    struct Entry {
        QPointer<QWidget> control;
        QRect initial;
        Anchor anchor;
    };

    QWidget* dialog_;
    QSizeGrip* grip_;
    QSize initialSize_;
    std::vector<Entry> entries_;
};

} // namespace glyphmason::mainwindow
