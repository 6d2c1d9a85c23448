#pragma once

#include <QRegion>
#include <QWidget>

namespace glyphmason::listview {

// Two solid red arrows that point at an insertion point from both sides: a small pop-up cut to the
// arrows' shape, which takes neither the focus nor the mouse.
class DropArrows : public QWidget {
    Q_OBJECT

public:
    // The short side of the window.
    static constexpr int breadth = 12;
    // How much longer than `length` the window is: the arrows reach 10 pixels past both ends.
    static constexpr int overreach = 20;

    // Arrows above and below a point when `vertical`, else left and right of it, for a gap of
    // `length` pixels between the arrows' tips (the owner's header height).
    DropArrows(QWidget* owner, int length, bool vertical);

    // Shows the arrows centred on a screen point.
    bool moveTo(const QPoint& screenPoint);

    // The window's length along its long side.
    [[nodiscard]] int length() const { return size_; }

    // The two arrows of a window `size` long.
    [[nodiscard]] static QRegion shape(int size, bool vertical);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool vertical_;
    int size_;
};

} // namespace glyphmason::listview
