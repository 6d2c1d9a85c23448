#pragma once

#include <QFont>
#include <QRect>

namespace glyphmason::widgets {

// Converts dialog-template units to pixels with base units measured from the dialog's own font, as
// the window system does: x px = dlu x average character width / 4, y px = dlu x font height / 8.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    [[nodiscard]] int baseHeight() const { return baseHeight_; }

    [[nodiscard]] int x(int dlu) const;
    [[nodiscard]] int y(int dlu) const;
    [[nodiscard]] QRect rect(int left, int top, int width, int height) const;
    [[nodiscard]] QSize size(int width, int height) const;

private:
    int baseWidth_;
    int baseHeight_;
};

// The font the dialog templates name ("MS Sans Serif" 8), with the desktop's substitute where the
// face is missing.
[[nodiscard]] QFont dialogFont();

} // namespace glyphmason::widgets
