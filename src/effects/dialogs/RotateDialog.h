#pragma once

#include "effects/dialogs/ParameterDialog.h"

namespace glyphmason::effects::dialogs {

// Dialog 205: the angle of a rotation, -360 to 360 degrees.
class RotateDialog : public ParameterDialog {
public:
    RotateDialog(const ParameterValues& values, session::UserDialogs& dialogs, QWidget* owner);

private:
    void readFieldsWith(FieldReader& reader) override;
};

} // namespace glyphmason::effects::dialogs
