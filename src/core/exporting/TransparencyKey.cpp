#include "exporting/TransparencyKey.h"

namespace glyphmason::exporting {

namespace {

const std::string changeKeyQuestion = "Application will set transparent to the color of the first \npixel "
                                      "(left = 0, top = 0) automatically.\nDo you want to change it by "
                                      "selecting another one?";

bool hasOwnTransparency(const imaging::Raster& image) {
    return image.hasAlpha() || image.isTransparent();
}

// The key becomes the transparent colour in force, and every pixel of exactly that colour gets alpha 0
// in a new, otherwise opaque, alpha plane.
void makeKeyTransparent(imaging::Raster& image, imaging::Rgb key) {
    image.setTransparentColour(key);
    if (image.isIndexed()) {
        // An indexed picture shows its transparency through an entry of its palette; a key it does not
        // hold marks no pixel, and the alpha plane below says the same.
        image.setTransparentIndex(-1);
        const auto& palette = image.palette();
        for (std::size_t entry = 0; entry < palette.size(); ++entry) {
            if (palette[entry] == key) {
                image.setTransparentIndex(int(entry));
                break;
            }
        }
    } else {
        image.setTransparentIndex(0);
    }
    image.createOpaqueAlpha();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == key) {
                image.setAlphaAt(x, y, 0);
            }
        }
    }
}

bool isPicture(const imaging::Raster* image) {
    return image != nullptr && image->isValid();
}

} // namespace

bool applyTransparencyKey(imaging::Raster* image, bool ask, session::UserDialogs& dialogs,
                          imaging::Rgb& rememberedColour) {
    if (!isPicture(image)) {
        return false;
    }
    if (hasOwnTransparency(*image)) {
        return true;
    }
    imaging::Rgb key = image->pixel(0, 0);
    if (ask &&
        dialogs.showMessage(changeKeyQuestion, session::informationCaption, session::MessageIcon::Information,
                            session::MessageButtons::YesNo) == session::MessageAnswer::Yes) {
        rememberedColour = key;
        if (const std::optional<imaging::Rgb> chosen = dialogs.chooseColour(key)) {
            key = *chosen;
            rememberedColour = key;
        }
    }
    makeKeyTransparent(*image, key);
    return true;
}

bool applyKeyColour(imaging::Raster* image, imaging::Rgb key) {
    if (!isPicture(image)) {
        return false;
    }
    if (!hasOwnTransparency(*image)) {
        makeKeyTransparent(*image, key);
    }
    return true;
}

} // namespace glyphmason::exporting
