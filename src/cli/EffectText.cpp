/*
 * Turns a list of effects into one line of text, with commas between effects and spaces before the
 * parameters that follow each name.
 */
#include "cli/EffectText.h"

#include <sstream>

namespace glyphmason::cli {

namespace {

// There is no default case, so a compiler that warns about unhandled enumerators can point out a
// kind added without a name.
const char* kindName(model::EffectKind kind) {
    switch (kind) {
    case model::EffectKind::None:
        return "none";
    case model::EffectKind::GrayScale:
        return "gray scale";
    case model::EffectKind::VerticalMirror:
        return "vertical mirror";
    case model::EffectKind::HorizontalMirror:
        return "horizontal mirror";
    case model::EffectKind::Negative:
        return "negative";
    case model::EffectKind::Rotate:
        return "rotate";
    case model::EffectKind::ShiftRgb:
        return "shift RGB";
    case model::EffectKind::Colorize:
        return "colorize";
    case model::EffectKind::Light:
        return "light";
    case model::EffectKind::UsedFrame:
        return "used frame";
    case model::EffectKind::Invalid:
        break;
    }
    // Invalid and values outside the enumeration end here, so callers get a printable string and
    // not a null pointer.
    return "unknown";
}

void writeParameter(std::ostream& text, const model::EffectParameter& parameter) {
    // An 8-bit value is a number here, not a character.
    std::visit([&](auto value) { text << +value; }, parameter);
}

} // namespace

std::string describeEffects(const std::vector<model::Effect>& effects) {
    if (effects.empty()) {
        return "no effects";
    }
    std::ostringstream text;
    for (std::size_t i = 0; i < effects.size(); ++i) {
        // The separator goes before each effect but the first, so the text has no trailing comma.
        text << (i == 0 ? "" : ", ") << kindName(effects[i].kind);
        for (const auto& parameter : effects[i].parameters) {
            text << ' ';
            writeParameter(text, parameter);
        }
    }
    return text.str();
}

} // namespace glyphmason::cli
