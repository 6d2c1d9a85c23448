#pragma once

namespace glyphmason::itemlist {

// What the list model asks of the widget that shows it. The defaults do nothing, so the model works
// without a window; tests record the calls.
class ListModelView {
public:
    virtual ~ListModelView() = default;

    virtual void repaint() {}
    virtual void refreshScrollBars() {}
    // The selection notification for (item, subItem position).
    virtual void notifySelected(int /*item*/, int /*position*/) {}
    // Whole rows only; position -1 asks for the row alone.
    [[nodiscard]] virtual bool isCellInView(int /*item*/, int /*position*/) { return true; }
    // Opens the in-place editor for an editable cell; for other cells only brings the cell into view.
    virtual void beginEdit(int /*item*/, int /*position*/) {}
    // The deferred edit (250 ms), after which beginEdit runs for the focus cell.
    virtual void startDeferredEdit() {}
};

} // namespace glyphmason::itemlist
