/*
 * Chooses the parameter dialog for an effect kind, runs it and copies its values back.
 * makeParameterDialog returns null for a kind that has no dialog, and runParameterDialog treats
 * that as an immediate Apply, so callers need no special case for such kinds.
 */
#include "effectdialogs/ParameterDialogs.h"

#include "effectdialogs/ColorizeDialog.h"
#include "effectdialogs/LightDialog.h"
#include "effectdialogs/RotateDialog.h"
#include "effectdialogs/ShiftRgbDialog.h"

namespace glyphmason::effectdialogs {

std::unique_ptr<ParameterDialog> makeParameterDialog(model::EffectKind kind, const ParameterValues& values,
                                                     effects::EffectDefaults& remembered,
                                                     session::UserDialogs& dialogs, QWidget* owner) {
    switch (kind) {
    case model::EffectKind::Rotate:
        return std::make_unique<RotateDialog>(values, dialogs, owner);
    case model::EffectKind::ShiftRgb:
        // The two shift colours come from the remembered defaults, separately from the values.
        return std::make_unique<ShiftRgbDialog>(values, remembered.shiftColour1, remembered.shiftColour2,
                                                dialogs, owner);
    case model::EffectKind::Colorize:
        return std::make_unique<ColorizeDialog>(values, dialogs, owner);
    case model::EffectKind::Light:
        return std::make_unique<LightDialog>(values, dialogs, owner);
    // Negative and the mirrors, for example, end here.
    default:
        return nullptr;
    }
}

ParameterDialogResult runParameterDialog(model::EffectKind kind, ParameterValues& values,
                                         effects::EffectDefaults& remembered, session::UserDialogs& dialogs,
                                         QWidget* owner) {
    const std::unique_ptr<ParameterDialog> dialog =
        makeParameterDialog(kind, values, remembered, dialogs, owner);
    if (!dialog) {
        return ParameterDialogResult::Apply;
    }
    // Closing the window or pressing Escape also counts as Cancel, and `values` is not written.
    if (dialog->exec() != QDialog::Accepted) {
        return ParameterDialogResult::Cancel;
    }
    values = dialog->values();
    return ParameterDialogResult::Apply;
}

} // namespace glyphmason::effectdialogs
