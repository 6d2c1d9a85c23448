/*
 * Carries vector picture work to a sandboxed helper and back as flat messages, and holds both ends
 * of that exchange. The calling side builds a request, runs it through exchange and checks the
 * reply field by field before making a document or raster of it. The helper side enters at
 * answerVectorRequest, which takes the budgets from the request and passes the rest to the handler
 * of its kind. A reply begins with a problem byte, and its body follows only on success. Writers
 * and readers share no schema, so the order of fields must be changed on both sides together.
 */
#include "imaging/VectorSandbox.h"

#include "imaging/DecodeProblem.h"
#include "imaging/EnhancedMetafile.h"
#include "imaging/FormatCoders.h"
#include "imaging/MagickCodec.h"
#include "imaging/PictureLimits.h"
#include "sandbox/Channel.h"
#include "sandbox/Message.h"
#include "sandbox/Sandbox.h"

#include <new>

namespace glyphmason::imaging {

namespace {

// The value travels as the first byte of a request. The underlying type is fixed, so answerOf may
// cast any received byte to it; an unknown one matches no case and is answered as not decodable.
enum class Request : std::uint8_t { Document = 1, Render = 2, Metafile = 3 };

// Limits the palette field of a reply to 256 * 3 = 768 bytes.
constexpr std::size_t maxPaletteEntries = 256;
// Beyond any frame count a file of pictures holds.
constexpr std::int64_t maxFrameNumber = std::int64_t{1} << 24;

using sandbox::MessageReader;
using sandbox::MessageWriter;

// Every request carries the budgets in force, so that the helper judges a picture as we would.
MessageWriter requestOf(Request kind) {
    // Kind, pixel budget and decode time in milliseconds come first in every request; answerOf
    // reads these three before any handler sees the message.
    MessageWriter message;
    message.putByte(std::uint8_t(kind));
    message.putInt(std::int64_t(budgets().picturePixels));
    message.putInt(std::int64_t(budgets().decodeTime.count()));
    return message;
}

// A null pointer gives an empty span whatever size says, so no request reads through it.
std::span<const std::uint8_t> bytesOf(const std::uint8_t* data, std::size_t size) {
    return data == nullptr ? std::span<const std::uint8_t>() : std::span<const std::uint8_t>(data, size);
}

// Writes the fields in exactly the order takeRaster reads them. The palette is flattened to three
// bytes a colour, so 16 colours become 48 bytes, and a raster without palette or alpha sends those
// fields empty.
void putRaster(MessageWriter& message, const Raster& raster) {
    message.putInt(raster.width());
    message.putInt(raster.height());
    message.putInt(raster.bitsPerPixel());
    message.putInt(raster.frameCount());
    message.putInt(raster.frame());
    message.putBytes(raster.pixels());
    std::vector<std::uint8_t> palette;
    for (const Rgb colour : raster.palette()) {
        palette.insert(palette.end(), {colour.red, colour.green, colour.blue});
    }
    message.putBytes(palette);
    message.putBytes(raster.alpha());
    message.putInt(raster.transparentIndex());
    const Rgb key = raster.transparentColour();
    message.putBytes(std::vector<std::uint8_t>{key.red, key.green, key.blue});
}

// The counterpart of putRaster, run on the helper's reply. All fields are read first and judged
// afterwards, and the raster has to be the last thing in the message.
std::optional<Raster> takeRaster(MessageReader& message) {
    const auto width = message.integer();
    const auto height = message.integer();
    const auto bits = message.integer();
    const auto frameCount = message.integer();
    const auto frame = message.integer();
    const auto pixels = message.bytes(sandbox::maxMessageBytes);
    const auto palette = message.bytes(maxPaletteEntries * 3);
    const auto alpha = message.bytes(sandbox::maxMessageBytes);
    const auto transparentIndex = message.integer();
    const auto key = message.bytes(3);
    // Only the last field is tested for presence before the others are dereferenced, which relies
    // on a failed read making the later reads fail too. The integers arrive wider than int, so
    // their ranges are settled here, before the narrowing casts below. A transparent index may be
    // -1 as well as 0 to 255.
    if (!key || key->size() != 3 || !message.complete() || *width < 1 || *height < 1 ||
        !withinPictureLimits(std::uint64_t(*width), std::uint64_t(*height)) ||
        (*bits != 1 && *bits != 4 && *bits != 8 && *bits != 24) || palette->size() % 3 != 0 ||
        *frameCount < 0 || *frame < 0 || *frameCount > maxFrameNumber || *frame > maxFrameNumber ||
        *transparentIndex < -1 || *transparentIndex > 255) {
        return std::nullopt;
    }
    const std::size_t count = std::size_t(*width) * std::size_t(*height);
    // Alpha is either absent or one byte a pixel: a 3 x 2 picture needs exactly 6 bytes.
    if (!alpha->empty() && alpha->size() != count) {
        return std::nullopt;
    }
    Raster raster = Raster::withPixels(int(*width), int(*height), int(*bits),
                                       std::vector<std::uint8_t>(pixels->begin(), pixels->end()));
    if (!raster.isValid()) {
        return std::nullopt;
    }
    if (!palette->empty()) {
        std::vector<Rgb> colours;
        // Reading i + 1 and i + 2 stays in range because the size was checked above to be a
        // multiple of three.
        for (std::size_t i = 0; i < palette->size(); i += 3) {
            colours.push_back(Rgb{(*palette)[i], (*palette)[i + 1], (*palette)[i + 2]});
        }
        raster.setPalette(std::move(colours));
    }
    raster.alpha().assign(alpha->begin(), alpha->end());
    raster.setTransparentIndex(int(*transparentIndex));
    raster.setTransparentColour(Rgb{(*key)[0], (*key)[1], (*key)[2]});
    raster.setFrameInfo(int(*frameCount), int(*frame));
    return raster;
}

// Turns the way a helper run ended into the cause reported to the caller. A crash and a helper
// that did not start have no cause of their own and both count as not decodable.
DecodeProblem problemOf(sandbox::Ending ending) {
    switch (ending) {
    case sandbox::Ending::Replied:
        return DecodeProblem::None;
    case sandbox::Ending::OverTime:
        return DecodeProblem::OverTimeBudget;
    case sandbox::Ending::OutOfMemory:
        return DecodeProblem::OutOfMemory;
    case sandbox::Ending::Crashed:
    case sandbox::Ending::NotStarted:
        break;
    }
    return DecodeProblem::NotDecodable;
}

// Runs the request; the reply's body after its problem, or nothing with the problem reported.
std::optional<std::vector<std::uint8_t>> exchange(const std::vector<std::uint8_t>& request) {
    // The helper gets only the time the decode under way has left, not a fresh budget. With
    // nothing left it is not run at all.
    const std::chrono::milliseconds wall = decodeTimeLeft();
    if (wall.count() <= 0) {
        reportDecodeProblem(DecodeProblem::OverTimeBudget);
        return std::nullopt;
    }
    sandbox::Exchange done = sandbox::runInSandbox(request, wall);
    if (done.ending != sandbox::Ending::Replied || done.reply.empty()) {
        reportDecodeProblem(problemOf(done.ending));
        return std::nullopt;
    }
    // Nonzero causes are reported on this side, so callers that get nothing from here need not
    // report again.
    const std::uint8_t problem = done.reply[0];
    if (problem != std::uint8_t(DecodeProblem::None)) {
        // The helper's word is not trusted beyond the causes there are.
        reportDecodeProblem(problem <= std::uint8_t(DecodeProblem::OutOfMemory)
                                ? DecodeProblem(problem)
                                : DecodeProblem::NotDecodable);
        return std::nullopt;
    }
    // Without the problem byte the body starts at its first field, where the callers begin
    // reading.
    done.reply.erase(done.reply.begin());
    return std::move(done.reply);
}

// A failure reply is this single byte, and answerVectorRequest recognises failures by that length.
// None is replaced because exchange would take it for success.
std::vector<std::uint8_t> failed(DecodeProblem problem) {
    return {std::uint8_t(problem == DecodeProblem::None ? DecodeProblem::NotDecodable : problem)};
}

// The budgets have already been read from the message, so the format byte comes next. Any format
// other than Svg and Wmf leaves the document empty and is answered as a failure.
std::vector<std::uint8_t> answerDocument(MessageReader& request) {
    const auto format = request.byte();
    const auto bytes = request.bytes(maxPictureFileBytes);
    if (!request.complete()) {
        return failed(DecodeProblem::NotDecodable);
    }
    std::optional<SvgDocument> document;
    if (ImageFormat(*format) == ImageFormat::Svg) {
        document = readSvgHere(bytes->data(), bytes->size());
    } else if (ImageFormat(*format) == ImageFormat::Wmf) {
        // An enhanced metafile is first turned into SVG text, which then goes through the same
        // reader as an SVG file.
        if (const std::optional<std::string> svg = enhancedMetafileToSvg(bytes->data(), bytes->size())) {
            document = readSvgHere(reinterpret_cast<const std::uint8_t*>(svg->data()), svg->size());
        }
    }
    if (!document) {
        return failed(DecodeProblem::NotDecodable);
    }
    MessageWriter reply;
    reply.putByte(std::uint8_t(DecodeProblem::None));
    reply.putReal(document->width);
    reply.putReal(document->height);
    reply.putBytes(document->svg);
    return std::move(reply.bytes());
}

// The request brings the whole document along, since no document is kept here between a parse and
// a later render. The target size is checked again on this side, against the budgets answerOf has
// just set.
std::vector<std::uint8_t> answerRender(MessageReader& request) {
    const auto documentWidth = request.real();
    const auto documentHeight = request.real();
    const auto svg = request.bytes(sandbox::maxMessageBytes);
    const auto width = request.integer();
    const auto height = request.integer();
    if (!request.complete() || *width < 1 || *height < 1 ||
        !withinPictureLimits(std::uint64_t(*width), std::uint64_t(*height))) {
        return failed(DecodeProblem::NotDecodable);
    }
    const SvgDocument document{std::vector<std::uint8_t>(svg->begin(), svg->end()), *documentWidth,
                               *documentHeight};
    const std::optional<Raster> raster = renderSvgHere(document, int(*width), int(*height));
    if (!raster) {
        return failed(DecodeProblem::NotDecodable);
    }
    MessageWriter reply;
    reply.putByte(std::uint8_t(DecodeProblem::None));
    putRaster(reply, *raster);
    return std::move(reply.bytes());
}

std::vector<std::uint8_t> answerMetafile(MessageReader& request) {
    const auto frame = request.integer();
    const auto bytes = request.bytes(maxPictureFileBytes);
    const FormatCoder* coder = coderFor(ImageFormat::Wmf);
    if (!request.complete() || *frame < 0 || *frame > maxFrameNumber || bytes->empty() || coder == nullptr) {
        return failed(DecodeProblem::NotDecodable);
    }
    // The scope has to be open before decoding starts, as its problem is what the failure reply
    // below sends back.
    const DecodeScope scope;
    const std::optional<Raster> raster = decodeWithMagick(bytes->data(), bytes->size(), *coder, int(*frame));
    // A picture that was finished only after the time ran out counts as a failure too.
    if (!raster || !raster->isValid() || decodeTimeExpired()) {
        return failed(scope.problem());
    }
    // The size is known only after decoding, so the pixel limit is applied to the result, with a
    // cause of its own.
    if (!withinPictureLimits(std::uint64_t(raster->width()), std::uint64_t(raster->height()))) {
        return failed(DecodeProblem::OverPixelBudget);
    }
    MessageWriter reply;
    reply.putByte(std::uint8_t(DecodeProblem::None));
    putRaster(reply, *raster);
    return std::move(reply.bytes());
}

} // namespace

// Appends the format and the file's bytes after the budgets, as answerDocument expects them.
std::vector<std::uint8_t> documentRequest(const std::uint8_t* data, std::size_t size, ImageFormat format) {
    MessageWriter request = requestOf(Request::Document);
    request.putByte(std::uint8_t(format));
    request.putBytes(bytesOf(data, size));
    return std::move(request.bytes());
}

// The document's size goes before its SVG text and the target size after it, the order
// answerRender reads.
std::vector<std::uint8_t> renderRequest(const SvgDocument& document, int width, int height) {
    MessageWriter request = requestOf(Request::Render);
    request.putReal(document.width);
    request.putReal(document.height);
    request.putBytes(document.svg);
    request.putInt(width);
    request.putInt(height);
    return std::move(request.bytes());
}

std::optional<SvgDocument> readDocumentInSandbox(const std::uint8_t* data, std::size_t size,
                                                 ImageFormat format) {
    const std::optional<std::vector<std::uint8_t>> reply = exchange(documentRequest(data, size, format));
    if (!reply) {
        return std::nullopt;
    }
    MessageReader answer(*reply);
    const auto width = answer.real();
    const auto height = answer.real();
    const auto svg = answer.bytes(sandbox::maxMessageBytes);
    // Written as !(x > 0) so that NaN is refused along with zero and negative sizes; x <= 0 would
    // let NaN pass. The upper bound comes before the rounding, so that only sizes up to
    // maxPictureSide are converted to whole pixels.
    if (!answer.complete() || !(*width > 0) || !(*height > 0) || *width > maxPictureSide ||
        *height > maxPictureSide ||
        !withinPictureLimits(std::uint64_t(roundedUpPixels(*width)),
                             std::uint64_t(roundedUpPixels(*height)))) {
        reportDecodeProblem(DecodeProblem::NotDecodable);
        return std::nullopt;
    }
    return SvgDocument{std::vector<std::uint8_t>(svg->begin(), svg->end()), *width, *height};
}

std::optional<Raster> renderDocumentInSandbox(const SvgDocument& document, int width, int height) {
    const std::optional<std::vector<std::uint8_t>> reply = exchange(renderRequest(document, width, height));
    if (!reply) {
        return std::nullopt;
    }
    MessageReader answer(*reply);
    std::optional<Raster> raster = takeRaster(answer);
    // A well-formed raster of another size is refused as well: the caller asked for exactly width
    // x height.
    if (!raster || raster->width() != width || raster->height() != height) {
        reportDecodeProblem(DecodeProblem::NotDecodable);
        return std::nullopt;
    }
    return raster;
}

// Used for metafiles drawn by ImageMagick rather than read as a document. The picture's size comes
// from the helper, so takeRaster's own limits are the only check on it here.
std::optional<Raster> decodeMetafileInSandbox(const std::uint8_t* data, std::size_t size, int frame) {
    MessageWriter request = requestOf(Request::Metafile);
    request.putInt(frame);
    request.putBytes(bytesOf(data, size));
    const std::optional<std::vector<std::uint8_t>> reply = exchange(request.bytes());
    if (!reply) {
        return std::nullopt;
    }
    MessageReader answer(*reply);
    std::optional<Raster> raster = takeRaster(answer);
    if (!raster) {
        reportDecodeProblem(DecodeProblem::NotDecodable);
    }
    return raster;
}

namespace {

std::vector<std::uint8_t> answerOf(std::span<const std::uint8_t> request) {
    MessageReader message(request);
    const auto kind = message.byte();
    const auto picturePixels = message.integer();
    const auto decodeMilliseconds = message.integer();
    // As in takeRaster, testing the last field stands for all three. Zero or negative budgets are
    // refused before they are cast or put in force.
    if (!decodeMilliseconds || *picturePixels < 1 || *decodeMilliseconds < 1) {
        return failed(DecodeProblem::NotDecodable);
    }
    // Starts from the process's current budgets and replaces two of them, leaving any others as
    // they were. They must be set before the handlers run, because their limit checks depend on
    // them.
    Budgets inForce = budgets();
    inForce.picturePixels = std::uint64_t(*picturePixels);
    inForce.decodeTime = std::chrono::milliseconds(*decodeMilliseconds);
    setBudgets(inForce);
    // An allocation that fails inside a handler becomes an out-of-memory reply instead of ending
    // the process with an uncaught exception.
    try {
        switch (Request(*kind)) {
        case Request::Document:
            return answerDocument(message);
        case Request::Render:
            return answerRender(message);
        case Request::Metafile:
            return answerMetafile(message);
        }
    } catch (const std::bad_alloc&) {
        return failed(DecodeProblem::OutOfMemory);
    }
    return failed(DecodeProblem::NotDecodable);
}

} // namespace

// Decodes in the calling process, without a request. A metafile that is not enhanced goes to
// ImageMagick with its frame number; SVG and enhanced metafiles have only frame 0 and are drawn at
// their natural size, rounded up to whole pixels.
std::optional<Raster> decodeVectorHere(const std::uint8_t* data, std::size_t size, ImageFormat format,
                                       int frame) {
    const DecodeScope scope;
    std::optional<Raster> raster;
    if (format == ImageFormat::Wmf && !isEnhancedMetafile(data, size)) {
        const FormatCoder* coder = coderFor(format);
        if (coder != nullptr && data != nullptr && size > 0) {
            raster = decodeWithMagick(data, size, *coder, frame);
        }
    } else if (frame == 0 && (format == ImageFormat::Svg || format == ImageFormat::Wmf)) {
        std::optional<SvgDocument> document;
        if (format == ImageFormat::Svg) {
            document = readSvgHere(data, size);
        } else if (const std::optional<std::string> svg = enhancedMetafileToSvg(data, size)) {
            document = readSvgHere(reinterpret_cast<const std::uint8_t*>(svg->data()), svg->size());
        }
        if (document) {
            raster =
                renderSvgHere(*document, roundedUpPixels(document->width), roundedUpPixels(document->height));
        }
    }
    // Invalid pictures and those finished too late are dropped alike, whichever branch made them.
    if (raster && (!raster->isValid() || decodeTimeExpired())) {
        raster.reset();
    }
    return raster;
}

sandbox::Answer answerVectorRequest(std::span<const std::uint8_t> request) {
    sandbox::Answer answer{answerOf(request), false};
    // One byte means failure, since a successful reply has its fields after the problem byte. Such
    // an answer is marked as the last one.
    if (answer.reply.size() == 1) {
        answer.last = true;
        // librsvg and cairo tell a failed allocation only as a failed drawing.
        if (answer.reply[0] == std::uint8_t(DecodeProblem::NotDecodable) &&
            sandbox::nearAddressSpaceLimit()) {
            answer.reply[0] = std::uint8_t(DecodeProblem::OutOfMemory);
        }
    }
    return answer;
}

} // namespace glyphmason::imaging
