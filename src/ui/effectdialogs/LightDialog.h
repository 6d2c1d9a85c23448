#pragma once

#include "effectdialogs/ParameterDialog.h"

namespace glyphmason::effectdialogs {

// Dialog 208: brightness (-255 to 255) and contrast (-127 to 127).
class LightDialog : public ParameterDialog {
public:
    LightDialog(const ParameterValues& values, session::UserDialogs& dialogs, QWidget* owner);

private:
    void readFieldsWith(session::FieldReader& reader) override;
};

} // namespace glyphmason::effectdialogs
