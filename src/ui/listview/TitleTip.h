#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QAbstractScrollArea;
class QMouseEvent;
class QWheelEvent;

namespace glyphmason::listview {

// A small pop-up that shows the whole text of a list cell whose text is cut off, laid exactly over
// the cell's text. It carries the row's tip as its own tooltip, hides itself once the mouse leaves
// it, and passes every click on to the list at the same place, so the user clicks "through" it.
class TitleTip : public QWidget {
    Q_OBJECT

public:
    // The window starts this far left of the text, and the text this far into the window.
    static constexpr int textIndent = 4;
    // The window is this much wider than the text.
    static constexpr int extraWidth = 11;

    // A hidden tip over `owner`'s cells, with the owner's font and colours; `themed` gives it the
    // visual-style look instead of the plain tooltip look.
    TitleTip(QAbstractScrollArea* owner, bool themed);

    using QWidget::show;
    // Shows `text` over `textRect` (screen pixels) unless it fits there, with `tip` as the tooltip,
    // and takes the mouse. True when the tip is now shown.
    bool show(const QRect& textRect, const QString& text, const QString& tip);
    // Gives the mouse back and hides.
    void hideTip();

    [[nodiscard]] bool isThemed() const { return themed_; }
    [[nodiscard]] const QString& text() const { return text_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Posts a click, release, double click or wheel turn to the part of the list under the point.
    void passOn(const QMouseEvent& event);
    void passOn(const QWheelEvent& event);

    QAbstractScrollArea* owner_;
    bool themed_;
    QString text_;
    QString tipText_;
    QFont font_;
    QColor back_;
    QColor textColour_;
    QColor outerBorder_{220, 220, 220};
    QColor innerBorder_{245, 245, 245};
    QColor gradientTop_{250, 250, 250};
    QColor gradientBottom_{235, 235, 235};
};

} // namespace glyphmason::listview
