#include "effects/Effects.h"

#include "imaging/ColourOps.h"
#include "imaging/Transform.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <type_traits>
#include <variant>

namespace glyphmason::effects {

namespace {

// A parameter read as the type its kind uses, whichever of the stored types it arrived in; nothing when
// it is missing or a float that the integer type cannot hold.
template <typename T> std::optional<T> parameterAs(const Effect& effect, std::size_t index) {
    if (index >= effect.parameters.size()) {
        return std::nullopt;
    }
    return std::visit(
        [](auto value) -> std::optional<T> {
            if constexpr (std::is_floating_point_v<decltype(value)> && std::is_integral_v<T>) {
                const double wide = value;
                if (!(wide > double(std::numeric_limits<T>::min()) - 1.0 &&
                      wide < double(std::numeric_limits<T>::max()) + 1.0)) {
                    return std::nullopt;
                }
            }
            return static_cast<T>(value);
        },
        effect.parameters[index]);
}

EffectStatus setUsedFrame(const Effect& effect, int position, std::vector<ImageItem>* mainList) {
    if (!mainList) {
        return EffectStatus::OperationFailed;
    }
    if (position < 0 || static_cast<std::size_t>(position) >= mainList->size()) {
        return EffectStatus::PositionOutsideList;
    }
    const std::optional<std::int32_t> frame = parameterAs<std::int32_t>(effect, 0);
    if (!frame) {
        return EffectStatus::OperationFailed;
    }
    ImageItem& item = (*mainList)[static_cast<std::size_t>(position)];
    item.frame = *frame;
    return rebuildItem(item).status == RebuildStatus::Rebuilt ? EffectStatus::Applied
                                                              : EffectStatus::RebuildFailed;
}

// The operation of a picture effect; nothing when the kind is unknown, false when it could not be done
// (a missing parameter counts as that).
std::optional<bool> applyToPicture(const Effect& effect, imaging::Raster& picture) {
    switch (effect.kind) {
    case EffectKind::None:
        return true;
    case EffectKind::GrayScale:
        return imaging::grayScale(picture);
    case EffectKind::VerticalMirror:
        return imaging::flip(picture);
    case EffectKind::HorizontalMirror:
        return imaging::mirror(picture);
    case EffectKind::Negative:
        return imaging::negative(picture);
    case EffectKind::Rotate: {
        const auto angle = parameterAs<float>(effect, 0);
        return angle && imaging::rotate(picture, *angle);
    }
    case EffectKind::ShiftRgb: {
        const auto red = parameterAs<std::int32_t>(effect, 0);
        const auto green = parameterAs<std::int32_t>(effect, 1);
        const auto blue = parameterAs<std::int32_t>(effect, 2);
        return red && green && blue && imaging::shiftRgb(picture, *red, *green, *blue);
    }
    case EffectKind::Colorize: {
        const auto hue = parameterAs<std::uint8_t>(effect, 0);
        const auto saturation = parameterAs<std::uint8_t>(effect, 1);
        const auto blend = parameterAs<float>(effect, 2);
        return hue && saturation && blend && imaging::colorize(picture, *hue, *saturation, *blend);
    }
    case EffectKind::Light: {
        const auto brightness = parameterAs<std::int32_t>(effect, 0);
        const auto contrast = parameterAs<std::int32_t>(effect, 1);
        return brightness && contrast && imaging::light(picture, *brightness, *contrast);
    }
    default:
        return std::nullopt;
    }
}

} // namespace

EffectStatus applyEffect(const Effect& effect, imaging::Raster* picture, int position,
                         std::vector<ImageItem>* mainList) {
    // A frame change rebuilds the item from its file, so it needs no picture: it is how an item whose
    // frame could not be loaded gets one again.
    if (effect.kind == EffectKind::UsedFrame) {
        return setUsedFrame(effect, position, mainList);
    }
    if (!picture) {
        return EffectStatus::NoPicture;
    }
    if (!picture->isValid()) {
        return EffectStatus::PictureNotValid;
    }
    const std::optional<bool> done = applyToPicture(effect, *picture);
    if (!done) {
        return EffectStatus::UnknownKind;
    }
    return *done ? EffectStatus::Applied : EffectStatus::OperationFailed;
}

} // namespace glyphmason::effects
