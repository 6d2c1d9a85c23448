/*
 * Runs the colour button: a click opens the popup in a nested loop, and the outcome comes back as
 * signals and a new current colour. dropDown frames each run with the open flag and the
 * notifications, while runPopup decides which colour, if any, replaces the current one. The
 * setters and hover events store state and ask for a repaint; paintEvent reads that state, taking
 * the content rectangle from drawFrame and dividing it with buttonParts.
 */
#include "colorpicker/ColorPicker.h"

#include "colorpicker/ButtonParts.h"
#include "colorpicker/ClassicEdges.h"
#include "colorpicker/ColorPickerPopup.h"
#include "colorpicker/ColourConversion.h"
#include "colorpicker/PopupLayout.h"
#include "session/UserDialogs.h"
#include "widgets/ControlId.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

namespace glyphmason::colorpicker {

namespace {

imaging::Rgb toRgb(const QColor& colour) {
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

} // namespace

ColorPicker::ColorPicker(QWidget* parent)
    : QPushButton(parent), defaultColour_(toRgb(palette().color(QPalette::Dark))),
      defaultText_(QStringLiteral("Automatic")), customText_(QStringLiteral("More Colors...")) {
    connect(this, &QAbstractButton::clicked, this, &ColorPicker::dropDown);
}

void ColorPicker::setCurrentColour(const PickerColour& colour) {
    // Folding here keeps {225, 222, 212} from being stored as a plain colour, so the comparison in
    // dropDown sees one form of the default.
    currentColour_ = foldDefaultMarker(colour);
    update();
}

imaging::Rgb ColorPicker::currentColourOrDefault() const {
    return currentColour_.value_or(defaultColour_);
}

void ColorPicker::setDefaultColour(imaging::Rgb colour) {
    defaultColour_ = colour;
    update();
}

void ColorPicker::setDefaultText(const QString& text) {
    defaultText_ = text;
    update();
}

bool ColorPicker::isThemed() const {
    // The whole name must match, in upper or lower case: "Windows" is classic, "windowsvista" is
    // themed.
    return style()->name().compare(QStringLiteral("windows"), Qt::CaseInsensitive) != 0;
}

PickerNotify ColorPicker::notification(PickerCode code) const {
    PickerNotify notify;
    notify.controlId = widgets::controlId(this);
    notify.code = code;
    notify.colour = currentColour_;
    return notify;
}

void ColorPicker::dropDown() {
    // The popup runs its own event loop, so this slot can be entered again while an earlier call
    // still waits; the flag turns the second call away.
    if (popupOpen_) {
        return;
    }
    popupOpen_ = true;
    update();
    emit pickerOpened(notification(PickerCode::PickerOpened));

    // Read after pickerOpened, so a colour set by a directly connected slot does not count as the
    // user's change.
    const PickerColour before = currentColour_;
    const bool accepted = runPopup();
    // Cleared before the closing signals so that their slots find the popup closed.
    popupOpen_ = false;

    if (accepted && currentColour_ != before) {
        emit pickerColourChanged(notification(PickerCode::PickerColourChanged));
    }
    emit pickerClosed(notification(PickerCode::PickerClosed));
    if (accepted) {
        emit pickerAccepted(notification(PickerCode::PickerAccepted));
    } else {
        emit pickerCancelled(notification(PickerCode::PickerCancelled));
    }
    update();
}

bool ColorPicker::runPopup() {
    ColorPickerPopup popup(this, currentColour_, defaultText_, customText_, isThemed());
    activePopup_ = &popup;
    const bool picked = popup.run();
    activePopup_ = nullptr;
    if (!picked) {
        return false;
    }
    // The custom entry has no colour of its own; the chooser supplies it once the popup is hidden.
    // Without dialogs, or without a choice there, the run counts as cancelled and the colour
    // stays.
    if (popup.hotCell() == customCell) {
        if (!dialogs_) {
            return false;
        }
        // The default marker goes to the chooser as its own value, so getting that value back
        // folds into the marker again and is no change.
        const std::optional<imaging::Rgb> chosen =
            dialogs_->chooseColour(currentColour_.value_or(defaultMarkerValue));
        if (!chosen) {
            return false;
        }
        currentColour_ = foldDefaultMarker(*chosen);
        return true;
    }
    currentColour_ = popup.chosenColour();
    return true;
}

void ColorPicker::enterEvent(QEnterEvent* event) {
    hot_ = true;
    update();
    QPushButton::enterEvent(event);
}

void ColorPicker::leaveEvent(QEvent* event) {
    hot_ = false;
    update();
    QPushButton::leaveEvent(event);
}

QRect ColorPicker::drawFrame(QPainter& painter) {
    if (!isThemed()) {
        painter.fillRect(rect(), palette().color(QPalette::Button));
        QRect content = isDown() ? drawSunkenEdge(painter, rect(), palette())
                                 : drawRaisedEdge(painter, rect(), palette());
        // The content sits one pixel down and right while the button is pressed, and stays there
        // while the popup is open even if the frame is raised again.
        if (isDown() || popupOpen_) {
            content.translate(1, 1);
        }
        return content;
    }
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    if (hot_) {
        option.state |= QStyle::State_MouseOver;
    }
    if (!(option.state & QStyle::State_MouseOver) && isDefault()) {
        option.features |= QStyleOptionButton::DefaultButton;
    }
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

void ColorPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ButtonParts parts = buttonParts(drawFrame(painter), systemEdge);

    if (hasFocus() || popupOpen_) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Drawn whether the keyboard or the mouse brought the focus or opened the popup.
        focus.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        focus.rect = parts.focus;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }

    const QColor arrowColour =
        isEnabled() ? QColor(Qt::black) : palette().color(QPalette::Disabled, QPalette::Text);
    painter.setPen(arrowColour);
    painter.setBrush(arrowColour);
    painter.drawPolygon(parts.arrow);

    drawEtchedRightEdge(painter, parts.separator, palette());

    // A disabled button shows the bare frame where the swatch would be.
    if (isEnabled()) {
        painter.fillRect(parts.swatch, toQColor(currentColourOrDefault()));
        frameRect(painter, parts.swatch, Qt::black);
    }
}

} // namespace glyphmason::colorpicker
