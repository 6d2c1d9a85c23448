/*
 * Reads dialog fields as numbers in three steps: fetch the text by control number, parse it, and
 * store it with a range check. The typed readers differ only in the parser they pass to read. They
 * share rejected_, which is never cleared, so one reader serves one pass over the fields.
 */
#include "session/FieldReader.h"

#include "session/NumberText.h"

#include <utility>

namespace glyphmason::session {

std::optional<std::int32_t> parseSignedField(std::string_view text) {
    return parseSigned(text, Blanks::SpacesAndTabs);
}

std::optional<std::uint32_t> parseUnsignedField(std::string_view text) {
    return parseUnsigned(text, Blanks::SpacesAndTabs);
}

std::optional<float> parseFloatField(std::string_view text) {
    // The cut comes before the trimming, so leading blanks use up part of the 32 characters.
    return parseFloat(text.substr(0, floatFieldLength), Blanks::SpacesAndTabs);
}

FieldReader::FieldReader(TextOf textOf) : textOf_(std::move(textOf)) {}

template <typename T, typename Parse>
void FieldReader::read(int controlId, T& value, T minimum, T maximum, Parse parse) {
    if (rejected_) {
        return;
    }
    if (!storeField(parse(textOf_(controlId)), value, minimum, maximum)) {
        rejected_ = controlId;
    }
}

void FieldReader::readSigned(int controlId, std::int32_t& value, std::int32_t minimum, std::int32_t maximum) {
    read(controlId, value, minimum, maximum, parseSignedField);
}

void FieldReader::readUnsigned(int controlId, std::uint32_t& value, std::uint32_t minimum,
                               std::uint32_t maximum) {
    read(controlId, value, minimum, maximum, parseUnsignedField);
}

void FieldReader::readFloat(int controlId, float& value, float minimum, float maximum) {
    read(controlId, value, minimum, maximum, parseFloatField);
}

} // namespace glyphmason::session
