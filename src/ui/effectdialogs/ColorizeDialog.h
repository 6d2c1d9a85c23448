#pragma once

#include "effectdialogs/ParameterDialog.h"

namespace glyphmason::effectdialogs {

// Dialog 207: hue and saturation (0 to 255, digits only), typed or taken from a chosen colour, and the
// blend (0 to 1).
class ColorizeDialog : public ParameterDialog {
public:
    ColorizeDialog(const ParameterValues& values, session::UserDialogs& dialogs, QWidget* owner);

private:
    void readFieldsWith(session::FieldReader& reader) override;
    void chooseColour();
};

} // namespace glyphmason::effectdialogs
