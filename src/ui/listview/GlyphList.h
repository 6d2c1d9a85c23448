#pragma once

#include <QPixmap>

class QPainter;

namespace glyphmason::listview {

// The list's small pictures: one strip of 16 x 16 cells (the check boxes and the header glyph),
// whose magenta pixels are transparent.
class GlyphList {
public:
    static constexpr int glyphSize = 16;
    static constexpr int uncheckedGlyph = 2;
    static constexpr int checkedGlyph = 3;

    // Loads the strip from the program's resources.
    GlyphList();

    [[nodiscard]] int count() const { return strip_.width() / glyphSize; }
    // The strip as loaded, with the transparent pixels made transparent.
    [[nodiscard]] const QPixmap& strip() const { return strip_; }

    // Draws the top-left `width` x `height` pixels of a glyph at (x, y); nothing for a glyph that
    // does not exist or a size below 1. The size is cut to one glyph.
    void draw(QPainter& painter, int glyph, int x, int y, int width, int height) const;

private:
    QPixmap strip_;
};

} // namespace glyphmason::listview
