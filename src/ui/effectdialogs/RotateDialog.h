#pragma once

#include "effectdialogs/ParameterDialog.h"

namespace glyphmason::effectdialogs {

// Dialog 205: the angle of a rotation, -360 to 360 degrees.
class RotateDialog : public ParameterDialog {
public:
    RotateDialog(const ParameterValues& values, session::UserDialogs& dialogs, QWidget* owner);

private:
    void readFieldsWith(session::FieldReader& reader) override;
};

} // namespace glyphmason::effectdialogs
