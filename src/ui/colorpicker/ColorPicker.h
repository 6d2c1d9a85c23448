#pragma once

#include "colorpicker/PickerColour.h"
#include "colorpicker/PickerNotify.h"

#include <QPushButton>
#include <QString>

namespace glyphmason::session {
class UserDialogs;
}

namespace glyphmason::colorpicker {

class ColorPickerPopup;

// A push button that shows a swatch of its current colour and a drop-down arrow; a click opens the
// colour popup under it. It draws the themed look through the widget's style, and the plain (classic)
// look by hand under the classic "Windows" style.
class ColorPicker : public QPushButton {
    Q_OBJECT

public:
    explicit ColorPicker(QWidget* parent = nullptr);

    // Nothing is the default marker; it is the value at construction. A colour equal to the marker's value
    // is kept as the marker.
    [[nodiscard]] PickerColour currentColour() const { return currentColour_; }
    void setCurrentColour(const PickerColour& colour);
    // The colour the swatch shows: the current colour, or the default colour for the default marker.
    [[nodiscard]] imaging::Rgb currentColourOrDefault() const;

    void setDefaultColour(imaging::Rgb colour);
    // The label of the default entry; empty leaves the entry out.
    [[nodiscard]] QString defaultText() const { return defaultText_; }
    void setDefaultText(const QString& text);
    // The label of the entry that opens the colour chooser; empty leaves the entry out.
    [[nodiscard]] QString customText() const { return customText_; }

    // Where "More Colors..." opens the colour chooser; without it that entry chooses nothing.
    void setUserDialogs(session::UserDialogs* dialogs) { dialogs_ = dialogs; }

    [[nodiscard]] bool isPopupOpen() const { return popupOpen_; }
    // The popup while it runs, else null.
    [[nodiscard]] ColorPickerPopup* activePopup() const { return activePopup_; }

    // Whether the button draws the themed look (false: the plain, classic look).
    [[nodiscard]] bool isThemed() const;

signals:
    void pickerColourChanged(const glyphmason::colorpicker::PickerNotify& notify);
    void pickerOpened(const glyphmason::colorpicker::PickerNotify& notify);
    void pickerClosed(const glyphmason::colorpicker::PickerNotify& notify);
    void pickerAccepted(const glyphmason::colorpicker::PickerNotify& notify);
    void pickerCancelled(const glyphmason::colorpicker::PickerNotify& notify);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void dropDown();
    [[nodiscard]] bool runPopup();
    [[nodiscard]] PickerNotify notification(PickerCode code) const;
    // Draws the frame of the look and returns the content rectangle inside it.
    QRect drawFrame(QPainter& painter);

    PickerColour currentColour_;
    imaging::Rgb defaultColour_;
    QString defaultText_;
    QString customText_;
    bool popupOpen_ = false;
    bool hot_ = false;
    session::UserDialogs* dialogs_ = nullptr;
    ColorPickerPopup* activePopup_ = nullptr;
};

} // namespace glyphmason::colorpicker
