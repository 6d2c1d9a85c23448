#pragma once

#include "effectdialogs/ParameterDialog.h"
#include "imaging/Colour.h"

namespace glyphmason::effectdialogs {

// Dialog 206: the red, green and blue shifts (-255 to 255 each), typed or taken as the difference of two
// chosen colours. The colours are the run's remembered ones and change as soon as a chooser is confirmed.
class ShiftRgbDialog : public ParameterDialog {
public:
    ShiftRgbDialog(const ParameterValues& values, imaging::Rgb& colour1, imaging::Rgb& colour2,
                   session::UserDialogs& dialogs, QWidget* owner);

private:
    void readFieldsWith(session::FieldReader& reader) override;
    void chooseColour(imaging::Rgb& colour);

    imaging::Rgb& colour1_;
    imaging::Rgb& colour2_;
};

} // namespace glyphmason::effectdialogs
