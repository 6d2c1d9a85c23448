#include "imaging/GifDecoder.h"

#include "imaging/DecodeProblem.h"
#include "imaging/DecodedPicture.h"
#include "imaging/GifMemoryFile.h"
#include "imaging/PictureLimits.h"

#include <gif_lib.h>

#include <algorithm>
#include <new>
#include <vector>

namespace glyphmason::imaging {

namespace {

// ImageMagick's background colour where the file gives none.
constexpr Rgb defaultBackground{255, 255, 255};

bool skipCode(GifFileType* gif) {
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR) {
        return false;
    }
    while (block != nullptr) {
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR) {
            return false;
        }
    }
    return true;
}

// Reads an extension; its graphic control block, if it is one, into `control`.
bool readExtension(GifFileType* gif, std::optional<GraphicsControlBlock>& control) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
        return false;
    }
    GraphicsControlBlock read{};
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4 &&
        DGifExtensionToGCB(block[0], block + 1, &read) == GIF_OK) {
        control = read;
    }
    while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
            return false;
        }
    }
    return true;
}

// The pictures the file states: every image descriptor giflib reads, up to the first damage, which
// then belongs to the frame it is in. More than maxMagickFrames are not counted further.
int statedFrames(const std::uint8_t* data, std::size_t size) {
    const GifMemoryFile file(data, size);
    GifFileType* gif = file.get();
    int frames = 0;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    while (gif != nullptr && std::uint64_t(frames) <= maxMagickFrames && !decodeTimeExpired() &&
           DGifGetRecordType(gif, &record) == GIF_OK && record != TERMINATE_RECORD_TYPE) {
        std::optional<GraphicsControlBlock> ignored;
        if (record == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) == GIF_ERROR) {
                break;
            }
            ++frames;
            if (!skipCode(gif)) {
                break;
            }
        } else if (record == EXTENSION_RECORD_TYPE && !readExtension(gif, ignored)) {
            break;
        }
    }
    return frames;
}

struct Area {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The screen between frames, as ImageMagick's coalescing holds it: colour and alpha of every pixel,
// and whether the alpha counts. Without it every pixel is opaque (and its alpha 255).
struct Screen {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    std::vector<std::uint8_t> alpha;
    bool hasAlpha = false;

    void fill(Rgb colour, bool transparent) {
        const std::size_t count = std::size_t(width) * std::size_t(height);
        rgb.resize(count * 3);
        for (std::size_t i = 0; i < count; ++i) {
            rgb[i * 3] = colour.red;
            rgb[i * 3 + 1] = colour.green;
            rgb[i * 3 + 2] = colour.blue;
        }
        alpha.assign(count, transparent ? 0 : 255);
        hasAlpha = transparent;
    }

    // The part of `area` on the screen; empty when none is.
    [[nodiscard]] Area clipped(const Area& area) const {
        const int left = std::clamp(area.left, 0, width);
        const int top = std::clamp(area.top, 0, height);
        const int right = std::clamp(area.left + area.width, left, width);
        const int bottom = std::clamp(area.top + area.height, top, height);
        return Area{left, top, right - left, bottom - top};
    }

    // "Restore to background": the colour stays, only the alpha is cleared.
    void clear(const Area& area) {
        const Area on = clipped(area);
        for (int y = on.top; y < on.top + on.height; ++y) {
            std::fill_n(alpha.begin() +
                            std::ptrdiff_t(std::size_t(y) * std::size_t(width) + std::size_t(on.left)),
                        on.width, std::uint8_t{0});
        }
        hasAlpha = true;
    }
};

// How the picture being read is drawn: with the colours of its table; its transparent index shows
// what is below, or, for the first picture, is copied in as transparent.
struct Drawing {
    const ColorMapObject* table = nullptr;
    int transparent = NO_TRANSPARENT_COLOR;
    bool copyTransparent = false;
};

// Draws row `y` of the picture at `place`, clipped to the screen. False for an index beyond the table.
bool drawRow(Screen& screen, const Area& place, int y, const std::vector<GifPixelType>& row,
             const Drawing& drawing) {
    const int screenY = place.top + y;
    if (screenY < 0 || screenY >= screen.height) {
        return std::all_of(row.begin(), row.end(),
                           [&](GifPixelType index) { return index < drawing.table->ColorCount; });
    }
    for (int x = 0; x < place.width; ++x) {
        const int index = row[std::size_t(x)];
        if (index >= drawing.table->ColorCount) {
            return false;
        }
        const int screenX = place.left + x;
        if (screenX < 0 || screenX >= screen.width ||
            (index == drawing.transparent && !drawing.copyTransparent)) {
            continue;
        }
        const std::size_t at = std::size_t(screenY) * std::size_t(screen.width) + std::size_t(screenX);
        const GifColorType& colour = drawing.table->Colors[index];
        screen.rgb[at * 3] = colour.Red;
        screen.rgb[at * 3 + 1] = colour.Green;
        screen.rgb[at * 3 + 2] = colour.Blue;
        screen.alpha[at] = index == drawing.transparent ? 0 : 255;
    }
    return true;
}

// Reads the rows of the picture just described and draws them, interlaced or not.
bool drawPicture(GifFileType* gif, Screen& screen, const Area& place, bool interlaced,
                 const Drawing& drawing) {
    if (place.width == 0 || place.height == 0) {
        return skipCode(gif);
    }
    std::vector<GifPixelType> row(std::size_t(place.width));
    const auto readRow = [&](int y) {
        return !decodeTimeExpired() && DGifGetLine(gif, row.data(), place.width) == GIF_OK &&
               drawRow(screen, place, y, row, drawing);
    };
    if (!interlaced) {
        for (int y = 0; y < place.height; ++y) {
            if (!readRow(y)) {
                return false;
            }
        }
        return true;
    }
    // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th from 2,
    // every 2nd from 1.
    for (const auto& [start, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}}) {
        for (int y = start; y < place.height; y += step) {
            if (!readRow(y)) {
                return false;
            }
        }
    }
    return true;
}

Raster frameRaster(const Screen& screen, const std::vector<ColourMapEntry>& colourMap, int frames,
                   int frame) {
    DecodedPicture decoded;
    decoded.width = screen.width;
    decoded.height = screen.height;
    decoded.rgb = screen.rgb;
    if (screen.hasAlpha) {
        decoded.alpha = screen.alpha;
    }
    decoded.colourMap = colourMap;
    Raster raster = rasterFromDecoded(std::move(decoded));
    raster.setFrameInfo(frames, frame);
    return raster;
}

// What the file says of the frame to come, and of the one before it.
struct Pending {
    int disposal = DISPOSAL_UNSPECIFIED;
    int transparent = NO_TRANSPARENT_COLOR;
};

class FrameComposer {
public:
    FrameComposer(GifFileType* gif, int frames) : gif_(gif), frames_(frames) {
        screen_.width = gif->SWidth;
        screen_.height = gif->SHeight;
    }

    // Composes the frames up to `last`, handing those from `first` on. False when one cannot be read.
    bool compose(int first, int last, const std::function<void(Raster&&)>& eachFrame) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        int frame = 0;
        while (frame <= last) {
            if (decodeTimeExpired() || DGifGetRecordType(gif_, &record) == GIF_ERROR ||
                record == TERMINATE_RECORD_TYPE) {
                return false;
            }
            if (record == EXTENSION_RECORD_TYPE) {
                std::optional<GraphicsControlBlock> control;
                if (!readExtension(gif_, control)) {
                    return false;
                }
                if (control) {
                    pending_.disposal = control->DisposalMode;
                    pending_.transparent = control->TransparentColor;
                }
            } else if (record == IMAGE_DESC_RECORD_TYPE) {
                if (DGifGetImageDesc(gif_) == GIF_ERROR || !composeFrame(frame)) {
                    return false;
                }
                if (frame >= first) {
                    eachFrame(frameRaster(screen_, colourMap_, frames_, frame));
                }
                ++frame;
            }
        }
        return true;
    }

private:
    bool composeFrame(int frame) {
        const GifImageDesc& where = gif_->Image;
        const ColorMapObject* table = where.ColorMap != nullptr ? where.ColorMap : gif_->SColorMap;
        if (table == nullptr || table->ColorCount <= 0 || where.Width < 0 || where.Height < 0) {
            return false;
        }
        const Area place{where.Left, where.Top, where.Width, where.Height};
        Drawing drawing{table, NO_TRANSPARENT_COLOR, frame == 0};
        if (pending_.transparent >= 0 && pending_.transparent < table->ColorCount) {
            drawing.transparent = pending_.transparent;
        }
        if (frame == 0) {
            startScreen(table, drawing.transparent);
        } else {
            disposePrevious();
        }
        if (pending_.disposal == DISPOSE_PREVIOUS) {
            beforePrevious_ = screen_;
        }
        previous_ = place;
        previousDisposal_ = pending_.disposal;
        // The transparent index holds for one picture, the disposal until a control block changes it.
        pending_.transparent = NO_TRANSPARENT_COLOR;
        return drawPicture(gif_, screen_, place, where.Interlace, drawing);
    }

    void startScreen(const ColorMapObject* table, int transparent) {
        const ColorMapObject* global = gif_->SColorMap;
        Rgb background = defaultBackground;
        if (table == global) {
            const GifColorType& entry =
                global->Colors[std::min(gif_->SBackGroundColor, global->ColorCount - 1)];
            background = Rgb{entry.Red, entry.Green, entry.Blue};
        }
        screen_.fill(background, transparent != NO_TRANSPARENT_COLOR);
        for (int i = 0; i < std::min(table->ColorCount, 256); ++i) {
            const GifColorType& entry = table->Colors[i];
            colourMap_.push_back(
                {Rgb{entry.Red, entry.Green, entry.Blue}, std::uint8_t(i == transparent ? 0 : 255)});
        }
    }

    void disposePrevious() {
        if (previousDisposal_ == DISPOSE_PREVIOUS) {
            screen_ = beforePrevious_;
        } else if (previousDisposal_ == DISPOSE_BACKGROUND) {
            screen_.clear(previous_);
        }
    }

    GifFileType* gif_;
    int frames_;
    Screen screen_;
    Screen beforePrevious_;
    std::vector<ColourMapEntry> colourMap_;
    Pending pending_;
    Area previous_;
    int previousDisposal_ = DISPOSAL_UNSPECIFIED;
};

// Frames `first` to `last` (to the end when negative) to `eachFrame`; false when there is no such
// frame or one up to it cannot be decoded.
bool composeFrames(const std::uint8_t* data, std::size_t size, int first, int last,
                   const std::function<void(Raster&&)>& eachFrame) {
    // The problem is told here, ahead of what ImageMagick reported: it refuses every picture past its
    // side limit as over its budget, which says nothing of a damaged one.
    const int frames = data != nullptr && size > 0 ? statedFrames(data, size) : 0;
    if (frames == 0 || std::uint64_t(frames) > maxMagickFrames) {
        reportDecodeProblem(DecodeProblem::NotDecodable);
        return false;
    }
    const GifMemoryFile file(data, size);
    GifFileType* gif = file.get();
    if (gif == nullptr) {
        reportDecodeProblem(DecodeProblem::NotDecodable);
        return false;
    }
    if (!withinPictureLimits(std::uint64_t(std::max(gif->SWidth, 0)),
                             std::uint64_t(std::max(gif->SHeight, 0)))) {
        reportDecodeProblem(DecodeProblem::OverPixelBudget);
        return false;
    }
    try {
        FrameComposer composer(gif, frames);
        if (last < frames && composer.compose(first, last < 0 ? frames - 1 : last, eachFrame)) {
            return true;
        }
    } catch (const std::bad_alloc&) {
        reportDecodeProblem(DecodeProblem::OutOfMemory);
    }
    reportDecodeProblem(DecodeProblem::NotDecodable);
    return false;
}

} // namespace

bool decodeGifFrames(const std::uint8_t* data, std::size_t size,
                     const std::function<void(Raster&&)>& eachFrame) {
    return composeFrames(data, size, 0, -1, eachFrame);
}

std::optional<Raster> decodeGifFrame(const std::uint8_t* data, std::size_t size, int frame) {
    if (frame < 0) {
        return std::nullopt;
    }
    std::optional<Raster> decoded;
    if (!composeFrames(data, size, frame, frame,
                       [&decoded](Raster&& raster) { decoded = std::move(raster); })) {
        return std::nullopt;
    }
    return decoded;
}

} // namespace glyphmason::imaging
