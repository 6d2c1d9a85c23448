#pragma once

#include "effectdialogs/ParameterDialog.h"
#include "effects/EffectDefaults.h"
#include "model/Effect.h"
#include "session/UserDialogs.h"

#include <memory>

class QWidget;

namespace glyphmason::effectdialogs {

enum class ParameterDialogResult { Apply, Cancel };

// The parameter dialog of rotate (205), shift RGB (206), colorize (207) or light (208) over `owner`,
// starting from `values`; nothing for a kind without parameters to ask. The Shift RGB dialog works on the
// remembered colours of `remembered`.
[[nodiscard]] std::unique_ptr<ParameterDialog>
makeParameterDialog(model::EffectKind kind, const ParameterValues& values,
                    effects::EffectDefaults& remembered, session::UserDialogs& dialogs, QWidget* owner);

// Runs the kind's parameter dialog modally. On Apply `values` holds what was read; on Cancel it is left
// as it was. A kind without parameters asks nothing and gives Apply.
[[nodiscard]] ParameterDialogResult runParameterDialog(model::EffectKind kind, ParameterValues& values,
                                                       effects::EffectDefaults& remembered,
                                                       session::UserDialogs& dialogs, QWidget* owner);

} // namespace glyphmason::effectdialogs
