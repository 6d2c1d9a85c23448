#pragma once

#include <QPushButton>

namespace glyphmason::widgets {

// A push button in the flat look of the desktop's flat buttons: a thin frame at rest, raised while the
// mouse is over it, sunken while pressed, a darker frame on the default button, and a dotted focus
// mark inside while it has the keyboard focus.
class FlatButton : public QPushButton {
public:
    explicit FlatButton(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace glyphmason::widgets
