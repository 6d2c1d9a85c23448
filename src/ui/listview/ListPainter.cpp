/*
 * Paints the list: rows with their cells and thumbnails, the drag-selection rectangle, the hint of
 * an empty list and the header, plus the picture of a dragged header column. paintEvent drives the
 * work and hands one painter down from rows to cells, with later steps covering earlier ones. The
 * drawing reads the model, the interaction state and the scroll positions, which the mouse,
 * keyboard and editing code change before asking for a repaint. Rows are placed by counting from
 * firstRow(), the rectangle by subtracting the scroll positions. Selection, focus cell and header
 * each have a themed and a flat look, chosen by isThemed().
 */
#include "listview/ImgListCtrl.h"

#include "listview/CellText.h"
#include "listview/ListDrawing.h"
#include "listview/RectEdges.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace glyphmason::listview {

namespace {

// The cell of a row that shows the item's picture.
constexpr int thumbnailSubItem = 3;
// Header titles sit one pixel low and keep 5 pixels clear of the right edge.
constexpr int titleRightInset = 5;
// Pixels between a header glyph and the title that follows it.
constexpr int glyphGap = 4;
// Flat header dividers leave 4 pixels free above and below.
constexpr int dividerInset = 4;
// The drag-selection rectangle lets the content show through at 180 of 255.
constexpr int marqueeContentAlpha = 180;
// The empty header item reaches past the client edge, so that its right border stays hidden.
constexpr int headerOverhang = 2;

} // namespace

// The client area from viewTop() down: the hint is centred in it, and the tint of the drag
// selection is confined to it.
QRect ImgListCtrl::viewRect() const {
    return edgeRect(0, viewTop(), clientWidth(), clientHeight());
}

void ImgListCtrl::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect clip = event->rect();
    // While a smooth scroll runs, the rows come from its picture: the strip starting at sourceY is
    // copied to viewTop(). The header is still drawn live on top. The early return leaves out the
    // rectangle, the drop mark, the hint and the thumbnail clean-up until a paint after the
    // scroll.
    if (smoothScroll_.isRunning()) {
        const QPixmap& picture = smoothScroll_.picture();
        const int sourceY = smoothScroll_.sourceY(rowsInView(true) * rowHeight_);
        painter.drawPixmap(QPoint(0, viewTop()), picture,
                           QRect(0, sourceY, clientWidth(), clientHeight() - viewTop()));
        paintHeader(painter, clip);
        return;
    }
    paintBackground(painter, clip);
    paintRows(painter, clip);
    paintRowDropMark(painter);
    paintMarquee(painter);
    paintEmptyHint(painter);
    // The header goes after the rectangle because the frame of a drag selection may reach above
    // viewTop() once the view is scrolled down; the header then covers that part.
    paintHeader(painter, clip);
    forgetRemovedThumbnails();
}

// update() only queues a repaint, so the new hint appears with the next paint event. An empty text
// turns the hint off.
void ImgListCtrl::setEmptyHint(const QString& text) {
    emptyHint_ = text;
    viewport()->update();
}

void ImgListCtrl::paintEmptyHint(QPainter& painter) const {
    if (model_.itemCount() > 0 || emptyHint_.isEmpty()) {
        return;
    }
    painter.setPen(colours_.itemText);
    painter.drawText(viewRect(), Qt::AlignCenter | Qt::TextWordWrap, emptyHint_);
}

// This runs at the end of each full paint, so the size test spares the walk over the items while
// the cache is small. With 100 rows the limit is 100 * 2 + 64 = 264, and the 265th entry triggers
// the clean-up. The constant 64 leaves even an empty list some room.
void ImgListCtrl::forgetRemovedThumbnails() const {
    // Pictures of removed rows leave their thumbnails behind; once they are as many as the rows, the
    // cache keeps only those of the rows there are.
    if (thumbnails_.size() <= static_cast<std::size_t>(model_.itemCount()) * 2 + 64) {
        return;
    }
    // Thumbnails are matched by the identity of their image's revision, not by row number, so
    // moving rows does not lose them. Rows without an image contribute nothing.
    std::set<std::uint64_t> identities;
    for (const model::ImageItem& item : model_.items()) {
        if (item.image) {
            identities.insert(item.image->revision().identity);
        }
    }
    thumbnails_.keepOnly(identities);
}

void ImgListCtrl::paintBackground(QPainter& painter, const QRect& clip) const {
    painter.fillRect(clip, colours_.windowBack);
}

void ImgListCtrl::paintRows(QPainter& painter, const QRect& clip) const {
    const int first = firstRow();
    for (int row = first; row < model_.itemCount(); ++row) {
        // The first visible row starts exactly at viewTop(). With viewTop() 20, a row height of 50
        // and first 10, row 12 starts at 20 + 2 * 50 = 120.
        const int top = viewTop() + (row - first) * rowHeight_;
        const QRect rowRect = edgeRect(-scrollX(), top, totalWidth_ - 1, top + rowHeight_);
        // Rows run downward, so the first one below the clip ends the loop. The left edge is the
        // same for every row, so a miss to the right can end it as well.
        if (top > bottomEdge(clip) || rowRect.x() > rightEdge(clip)) {
            break;
        }
        if (bottomEdge(rowRect) < clip.y() || rightEdge(rowRect) < clip.x()) {
            continue;
        }
        paintRow(painter, row, rowRect, clip);
    }
}

// The selection is painted across the row first and the cells over it, so a cell that paints no
// background of its own shows the selection behind its text.
void ImgListCtrl::paintRow(QPainter& painter, int item, const QRect& rowRect, const QRect& clip) const {
    if (isEmptyRect(clip)) {
        return;
    }
    const bool selected = model_.isSelected(item);
    if (selected) {
        if (!isThemed()) {
            painter.fillRect(rowRect, colours_.selectBack);
        } else if (isActive()) {
            roundFrame(painter, rowRect, colours_.selectOuterFocused, colours_.selectInnerFocused,
                       colours_.windowBack);
            // The gradient leaves two pixels on each side to the frame drawn just before: a row of
            // 100 by 40 gets a gradient of 96 by 36.
            verticalGradient(painter, rowRect.adjusted(2, 2, -2, -2), colours_.selectTopFocused,
                             colours_.selectBottomFocused);
        } else {
            roundFrame(painter, rowRect, colours_.selectOuterUnfocused, colours_.selectInnerUnfocused,
                       colours_.windowBack);
            verticalGradient(painter, rowRect.adjusted(2, 2, -2, -2), colours_.selectTopUnfocused,
                             colours_.selectBottomUnfocused);
        }
    }
    // A cell ends one pixel short of its column's right edge; that pixel belongs to no cell.
    int left = rowRect.x();
    for (int position = 0; position < model_.columnCount(); ++position) {
        const int width = model_.columnWidth(position);
        // With left at 0 and a width of 100 the cell's edges are 0 and 99, and the next cell
        // starts at 100. A column of width 1 has nothing left to paint and is skipped below, after
        // left has moved past it.
        const int right = left + width - 1;
        const QRect cell = edgeRect(left, rowRect.y(), right, bottomEdge(rowRect));
        left = right + 1;
        if (right < clip.x() || width == 1) {
            continue;
        }
        if (cell.x() > rightEdge(clip)) {
            break;
        }
        paintCell(painter, item, position, cell, selected);
    }
}

// The position must be a valid display position, since columns() is indexed without a check; the
// loop in paintRow guarantees that. Owner-drawn cells return before the focus test, so they get no
// focus background.
void ImgListCtrl::paintCell(QPainter& painter, int item, int position, const QRect& cell,
                            bool selected) const {
    const itemlist::ListColumn& column = model_.columns()[static_cast<std::size_t>(position)];
    if (column.kind == itemlist::CellKind::OwnerDrawn) {
        drawOwnerCell(painter, item, column.subItem, cell);
        return;
    }
    const std::string text = model_.cellText(item, column.subItem);
    const itemlist::FocusCell focus = model_.focusCell();
    const bool isFocusCell = model_.cellFocus && focus.item == item && focus.position == position;
    if (isFocusCell) {
        paintFocusCell(painter, cell);
    }
    // The editor's box shows this cell's text; the old text would peek out around the box.
    if (interaction.editing && editor_.item() == item && editor_.column() == position) {
        return;
    }

    const QRect textRect = cellTextRect(cell, position);
    if (isEmptyRect(textRect)) {
        return;
    }
    if (column.kind == itemlist::CellKind::Check) {
        // The text is read as toggleCheck reads it: a number above 0 is checked, while "0", an
        // empty text or one that is no number is unchecked.
        const int glyph = std::atoi(text.c_str()) > 0 ? GlyphList::checkedGlyph : GlyphList::uncheckedGlyph;
        const int size = GlyphList::glyphSize;
        const int x = (textRect.x() + rightEdge(textRect)) / 2 - size / 2 - 1;
        const int y = (cell.y() + bottomEdge(cell)) / 2 - size / 2;
        // The width and height handed over are cut so that the glyph ends at the cell's right and
        // bottom edges when the cell is too small for it.
        glyphs_.draw(painter, glyph, x, y, std::min(x + size, rightEdge(cell)) - x,
                     std::min(y + size, bottomEdge(cell)) - y);
        return;
    }
    // selectText is meant for the flat selectBack fill alone. The themed selection is a gradient
    // that keeps the normal text colour, and the focus cell has painted its own background over
    // the selection.
    const bool plainText = isThemed() || !selected || isFocusCell;
    painter.setFont(font_);
    drawListText(painter, textRect, QString::fromStdString(text), column.flags,
                 plainText ? colours_.itemText : colours_.selectText);
}

// The flat look ignores whether the list is active. The themed one paints nothing while it is
// inactive, so the cell then looks like the rest of its row.
void ImgListCtrl::paintFocusCell(QPainter& painter, const QRect& cell) const {
    const bool editing = interaction.editing;
    if (!isThemed()) {
        painter.fillRect(cell, editing ? colours_.windowBack : colours_.focusCellFlat);
        if (editing) {
            outlineRect(painter, cell, colours_.focusCellFlat);
        }
        return;
    }
    if (!isActive()) {
        return;
    }
    roundFrame(painter, cell, colours_.selectOuterFocused, colours_.selectInnerFocused, colours_.windowBack);
    const QRect inside = cell.adjusted(2, 2, -2, -2);
    if (editing) {
        painter.fillRect(inside, colours_.windowBack);
    } else {
        verticalGradient(painter, inside, colours_.focusCellTop, colours_.focusCellBottom);
    }
}

// The size asked for is that of the cell, so thumbnails follow the column width and the row
// height. The validity test must stay ahead of the use of row.image, which is dereferenced below.
void ImgListCtrl::drawOwnerCell(QPainter& painter, int item, int subItem, const QRect& rect) const {
    // The thumbnail belongs to its column wherever that column has been moved.
    if (item < 0 || item >= model_.itemCount() || subItem != thumbnailSubItem) {
        return;
    }
    const model::ImageItem& row = model_.items()[static_cast<std::size_t>(item)];
    if (!row.hasValidImage()) {
        return;
    }
    // A vector item is drawn from its document at the thumbnail's size; its own picture, scaled, stands
    // in while that is rendered.
    QImage picture = row.vectorSource ? vectorThumbnails_.thumbnail(row, rect.size()) : QImage();
    // The picture is null both for a row without a vector source and for one whose rendering is
    // not ready yet, so one fallback serves the two.
    if (picture.isNull()) {
        picture = thumbnails_.thumbnail(*row.image, rect.size());
    }
    if (!picture.isNull()) {
        painter.drawImage(rect.topLeft(), picture);
    }
}

void ImgListCtrl::paintMarquee(QPainter& painter) const {
    if (!interaction.marqueeActive) {
        return;
    }
    // The rectangle is kept in content coordinates so that it stays with the rows while the view
    // scrolls. A top at 300 with scrollY() 250 is drawn at 50.
    const QRect moved = interaction.marquee.translated(-scrollX(), -scrollY());
    int left = moved.x();
    int top = moved.y();
    int right = rightEdge(moved);
    int bottom = bottomEdge(moved);
    // At either end of a scroll range the rectangle stops at the client edge.
    if (scrollX() > totalWidth_ - 1 - clientWidth() && right > clientWidth()) {
        right = clientWidth();
    }
    if (scrollX() == 0 && left < 0) {
        left = 0;
    }
    const int contentBottom = viewTop() + std::max(1, viewTop() + model_.itemCount() * rowHeight_);
    if (scrollY() > contentBottom - clientHeight() && bottom > clientHeight()) {
        bottom = clientHeight();
    }
    if (scrollY() == 0 && top < viewTop()) {
        top = viewTop();
    }
    const QRect frame = edgeRect(left, top, right, bottom);

    // The tint is cut to the view and the frame is not. Its alpha of 255 - 180 = 75 keeps the rows
    // readable underneath.
    const QRect tinted = frame.intersected(viewRect());
    if (!isEmptyRect(tinted)) {
        QColor tint = isThemed() ? colours_.selectBack : colours_.focusCellFlat;
        tint.setAlpha(255 - marqueeContentAlpha);
        painter.fillRect(tinted, tint);
    }
    outlineRect(painter, frame, isThemed() ? colours_.selectBack : colours_.itemText);
}

// Draws the background of one header section through the widget style, without its title. Position
// -1 stands for the empty stretch right of the last column.
void ImgListCtrl::paintHeaderSection(QPainter& painter, const QRect& rect, int position, bool pressed,
                                     bool hot) const {
    QStyleOptionHeader option;
    option.initFrom(this);
    option.rect = rect;
    option.orientation = Qt::Horizontal;
    option.section = position;
    option.state |= QStyle::State_Horizontal;
    option.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
    if (hot && !pressed) {
        option.state |= QStyle::State_MouseOver;
    } else {
        // initFrom takes the mouse-over state from the whole widget, so it has to be cleared here;
        // otherwise every section would look hot while the mouse is over the list.
        option.state &= ~QStyle::State_MouseOver;
    }
    style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, this);
}

// A glyph without a title is centred; with one it stands at the left, and the title gets what
// remains. titleRect is a copy, so narrowing it does not affect the caller.
void ImgListCtrl::paintHeaderTitle(QPainter& painter, int position, QRect titleRect, int clipRight) const {
    const itemlist::ListColumn& column = model_.columns()[static_cast<std::size_t>(position)];
    if (column.glyph != -1) {
        const int size = GlyphList::glyphSize;
        int x = titleRect.x();
        if (column.title.empty()) {
            x = (titleRect.x() + rightEdge(titleRect)) / 2 - size / 2 - (isThemed() ? 1 : 0);
        }
        const int y = (titleRect.y() + bottomEdge(titleRect)) / 2 - size / 2;
        glyphs_.draw(painter, column.glyph, x, y, std::min(x + size, clipRight) - x,
                     std::min(y + size, headerHeight_) - y);
        // setLeft keeps the right edge in place, so the title loses the width of the glyph and the
        // gap instead of shifting past its column.
        titleRect.setLeft(titleRect.x() + size + glyphGap);
    }
    if (!column.title.empty()) {
        painter.setFont(font_);
        drawListText(painter, titleRect, QString::fromStdString(column.title), column.flags,
                     colours_.headerText);
    }
}

void ImgListCtrl::paintHeader(QPainter& painter, const QRect& clip) const {
    if (!switches.showHeader || clip.y() > headerHeight_) {
        return;
    }
    const bool themed = isThemed();
    if (!themed) {
        painter.fillRect(edgeRect(0, 0, clientWidth(), headerHeight_), colours_.headerBack);
    }
    int left = -scrollX();
    for (int position = 0; position < model_.columnCount(); ++position) {
        const QRect rect = edgeRect(left, 0, left + model_.columnWidth(position), headerHeight_);
        // left advances by the full column width, as it does in paintRow, which keeps the header
        // sections lined up with the cells below.
        left = rightEdge(rect);
        if (rightEdge(rect) < clip.x()) {
            continue;
        }
        if (rect.x() > rightEdge(clip)) {
            break;
        }
        const bool pressed = interaction.pressedColumn == position;
        if (themed) {
            paintHeaderSection(painter, rect, position, pressed, interaction.hotColumn == position);
        } else {
            if (pressed) {
                painter.fillRect(rect, colours_.headerPressed);
            }
            // A header 24 pixels high gets divider lines of 24 - 2 * 4 = 16 pixels; at 8 or less
            // there is no room and none are drawn.
            const int lineHeight = headerHeight_ - 2 * dividerInset;
            if (lineHeight > 0) {
                painter.fillRect(QRect(rightEdge(rect) - 1, dividerInset, 1, lineHeight),
                                 colours_.headerDark);
                // The light line lies on the x where the next column starts, so a pressed fill of
                // that next column paints over it.
                painter.fillRect(QRect(rightEdge(rect), dividerInset, 1, lineHeight), colours_.headerLight);
            }
        }
        const QRect titleRect = edgeRect(rect.x() + indentOf(position) + textInset, 1,
                                         rightEdge(rect) - titleRightInset, headerHeight_ + 1);
        paintHeaderTitle(painter, position, titleRect, rightEdge(rect) - 2);
    }

    const int columnsWidth = left + scrollX();
    if (themed) {
        if (columnsWidth < clientWidth()) {
            paintHeaderSection(painter,
                               edgeRect(columnsWidth, 0, clientWidth() + headerOverhang, headerHeight_), -1,
                               false, false);
        }
    } else if (columnsWidth > 0) {
        draw3dRect(painter, edgeRect(0, 0, clientWidth() + headerOverhang, headerHeight_),
                   colours_.headerLight, colours_.headerDark);
    }
}

// Returns a null pixmap for an unknown column or when there is no width or height to draw. The
// section is drawn as pressed and at the picture's origin, without any scroll offset.
QPixmap ImgListCtrl::headerDragPicture(int position) const {
    const int width = model_.columnWidth(position);
    if (!model_.column(position) || width <= 0 || headerHeight_ <= 0) {
        return {};
    }
    QPixmap picture(width, headerHeight_);
    const QRect rect(0, 0, width, headerHeight_);
    {
        // The inner block ends the painter before the mask is set, because a pixmap must not be
        // masked while it is being painted on.
        QPainter painter(&picture);
        // What the drawing leaves in the window colour becomes transparent.
        painter.fillRect(rect, colours_.windowBack);
        if (isThemed()) {
            paintHeaderSection(painter, rect, position, true, false);
        } else {
            painter.fillRect(rect, colours_.headerBack);
            draw3dRect(painter, rect, colours_.headerLight, colours_.headerDark);
        }
        const QRect titleRect =
            edgeRect(indentOf(position) + textInset, 1, width - titleRightInset, headerHeight_ + 1);
        paintHeaderTitle(painter, position, titleRect, width);
    }
    // The mask goes by colour alone, so any pixel of the title or glyph that has exactly the
    // window colour turns transparent too.
    picture.setMask(picture.createMaskFromColor(colours_.windowBack, Qt::MaskInColor));
    return picture;
}

} // namespace glyphmason::listview
