#include "imaging/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace glyphmason::imaging {

namespace {

// One source position and its weight.
struct Tap {
    int position;
    float weight;
};

// The taps of every target position along one axis, normalised so that each set sums to 1.
struct AxisWeights {
    std::vector<int> first; // index into taps of each target position's first tap; one more at the end
    std::vector<Tap> taps;
};

constexpr double pi = 3.14159265358979323846;

double sinc(double x) {
    return x == 0.0 ? 1.0 : std::sin(pi * x) / (pi * x);
}

// Mitchell-Netravali family; (b, c) = (0, 0.5) is Catmull-Rom, (1, 0) the cubic B-spline.
double cubic(double x, double b, double c) {
    x = std::abs(x);
    if (x < 1.0) {
        return ((12 - 9 * b - 6 * c) * x * x * x + (-18 + 12 * b + 6 * c) * x * x + (6 - 2 * b)) / 6.0;
    }
    if (x < 2.0) {
        return ((-b - 6 * c) * x * x * x + (6 * b + 30 * c) * x * x + (-12 * b - 48 * c) * x +
                (8 * b + 24 * c)) /
               6.0;
    }
    return 0.0;
}

double kernel(ResampleMethod method, double x) {
    switch (method) {
    case ResampleMethod::Bilinear:
        return std::max(0.0, 1.0 - std::abs(x));
    case ResampleMethod::BSpline:
        return cubic(x, 1.0, 0.0);
    case ResampleMethod::Bicubic2:
        return cubic(x, 1.0 / 3.0, 1.0 / 3.0);
    case ResampleMethod::Lanczos:
        return std::abs(x) < 3.0 ? sinc(x) * sinc(x / 3.0) : 0.0;
    case ResampleMethod::Hermite: {
        const double t = std::abs(x);
        return t < 1.0 ? (2.0 * t - 3.0) * t * t + 1.0 : 0.0;
    }
    case ResampleMethod::NearestNeighbour:
    case ResampleMethod::Bicubic:
        break;
    }
    return cubic(x, 0.0, 0.5);
}

double support(ResampleMethod method) {
    switch (method) {
    case ResampleMethod::Bilinear:
    case ResampleMethod::Hermite:
        return 1.0;
    case ResampleMethod::Lanczos:
        return 3.0;
    default:
        return 2.0;
    }
}

// Collects the taps of one target position after another. A tap outside the source takes the
// nearest edge pixel, alpha included, so that enlarging keeps an opaque edge opaque and a transparent
// one transparent.
class TapCollector {
public:
    TapCollector(AxisWeights& axis, int sourceSize) : axis_(axis), sourceSize_(sourceSize) {
        axis_.first.push_back(0);
    }

    void add(int position, float weight) {
        total_ += weight;
        axis_.taps.push_back(Tap{std::clamp(position, 0, sourceSize_ - 1), weight});
    }

    // Ends a target position: its taps are normalised so that they sum to 1.
    void finishTarget() {
        const std::size_t start = std::size_t(axis_.first.back());
        if (total_ != 0.0f) {
            for (std::size_t i = start; i < axis_.taps.size(); ++i) {
                axis_.taps[i].weight /= total_;
            }
        }
        axis_.first.push_back(int(axis_.taps.size()));
        total_ = 0.0f;
    }

private:
    AxisWeights& axis_;
    int sourceSize_;
    float total_ = 0.0f;
};

// Shrinking averages the source interval each target position covers, except with nearest neighbour;
// nearest neighbour always takes the covering source position, and the other kernels are centred on it.
AxisWeights axisWeights(int sourceSize, int targetSize, ResampleMethod method) {
    AxisWeights axis;
    axis.first.reserve(std::size_t(targetSize) + 1);
    axis.taps.reserve(std::size_t(targetSize) * std::size_t(2 * support(method) + 2));
    TapCollector taps(axis, sourceSize);
    const double scale = double(sourceSize) / double(targetSize);
    for (int target = 0; target < targetSize; ++target) {
        if (targetSize < sourceSize && method != ResampleMethod::NearestNeighbour) {
            const double begin = target * scale;
            const double end = begin + scale;
            for (int s = int(begin); s < sourceSize && s < end; ++s) {
                const double covered = std::min(end, s + 1.0) - std::max(begin, double(s));
                if (covered > 0.0) {
                    taps.add(s, float(covered));
                }
            }
        } else if (method == ResampleMethod::NearestNeighbour) {
            taps.add(std::min(sourceSize - 1, int((target + 0.5) * scale)), 1.0f);
        } else {
            const double centre = (target + 0.5) * scale - 0.5;
            const double reach = support(method);
            for (int s = int(std::floor(centre - reach)) + 1; s <= int(std::floor(centre + reach)); ++s) {
                const double weight = kernel(method, s - centre);
                if (weight != 0.0) {
                    taps.add(s, float(weight));
                }
            }
        }
        taps.finishTarget();
    }
    return axis;
}

// Premultiplied colour and coverage of one pixel. It has no default values, so that the buffers
// below are not cleared before they are filled.
struct Sample {
    float red;
    float green;
    float blue;
    float alpha;
};

using Samples = std::unique_ptr<Sample[]>;

// The picture as premultiplied samples; an indexed picture's transparent pixels have coverage 0.
Samples samplesOf(const Raster& source) {
    // Byte values as floats, and as coverage; tables cost less than conversions per pixel.
    static constexpr std::array<float, 256> level = [] {
        std::array<float, 256> table{};
        for (std::size_t v = 0; v < table.size(); ++v) {
            table[v] = float(v);
        }
        return table;
    }();
    static constexpr std::array<float, 256> coverage = [] {
        std::array<float, 256> table{};
        for (std::size_t a = 0; a < table.size(); ++a) {
            table[a] = float(a) / 255.0f;
        }
        return table;
    }();
    const std::size_t count = std::size_t(source.width()) * std::size_t(source.height());
    Samples samples = std::make_unique_for_overwrite<Sample[]>(count);
    const std::uint8_t* pixels = source.pixels().data();
    const std::uint8_t* alpha = source.hasAlpha() ? source.alpha().data() : nullptr;
    if (!source.isIndexed()) {
        for (std::size_t i = 0; i < count; ++i) {
            const float a = alpha != nullptr ? coverage[alpha[i]] : 1.0f;
            const std::uint8_t* rgb = pixels + i * 3;
            samples[i] = Sample{level[rgb[0]] * a, level[rgb[1]] * a, level[rgb[2]] * a, a};
        }
        return samples;
    }
    // Entries a pixel may name beyond the palette are black.
    std::array<Rgb, 256> entries{};
    std::copy_n(source.palette().begin(), std::min<std::size_t>(source.palette().size(), entries.size()),
                entries.begin());
    const int transparentIndex = source.isTransparent() ? source.transparentIndex() : -1;
    for (std::size_t i = 0; i < count; ++i) {
        const Rgb colour = entries[pixels[i]];
        const float a = pixels[i] == transparentIndex ? 0.0f : alpha != nullptr ? coverage[alpha[i]] : 1.0f;
        samples[i] = Sample{colour.red * a, colour.green * a, colour.blue * a, a};
    }
    return samples;
}

// The weighted sums of `count` lines at once, for one target position with the taps [tap, end):
// out[i * outStep] = sum of tap.weight * in[tap.position * tapStep + i * inStep], the taps added in
// order. A whole line per tap keeps the short tap lists of a shrink free of loop overhead per pixel.
void weightedSums(const Tap* tap, const Tap* end, const Sample* in, std::size_t tapStep, std::size_t inStep,
                  Sample* out, std::size_t outStep, std::size_t count) {
    if (tap == end) {
        for (std::size_t i = 0; i < count; ++i) {
            out[i * outStep] = Sample{0.0f, 0.0f, 0.0f, 0.0f};
        }
        return;
    }
    const float weight = tap->weight;
    const Sample* line = in + std::size_t(tap->position) * tapStep;
    for (std::size_t i = 0; i < count; ++i) {
        const Sample& s = line[i * inStep];
        out[i * outStep] = Sample{weight * s.red, weight * s.green, weight * s.blue, weight * s.alpha};
    }
    for (++tap; tap != end; ++tap) {
        const float w = tap->weight;
        line = in + std::size_t(tap->position) * tapStep;
        for (std::size_t i = 0; i < count; ++i) {
            const Sample& s = line[i * inStep];
            Sample& sum = out[i * outStep];
            sum.red += w * s.red;
            sum.green += w * s.green;
            sum.blue += w * s.blue;
            sum.alpha += w * s.alpha;
        }
    }
}

// One separable pass: `lines` lines of samples (`lineStep` apart, `step` between neighbours along
// a line) become lines of the axis' target length, written `targetLineStep` apart with
// `targetStep` between neighbours.
Samples filterPass(const Sample* source, std::size_t lines, std::size_t step, std::size_t lineStep,
                   const AxisWeights& axis, std::size_t targetStep, std::size_t targetLineStep) {
    const std::size_t targetLength = axis.first.size() - 1;
    Samples result = std::make_unique_for_overwrite<Sample[]>(targetLength * lines);
    const Tap* taps = axis.taps.data();
    for (std::size_t target = 0; target < targetLength; ++target) {
        weightedSums(taps + axis.first[target], taps + axis.first[target + 1], source, step, lineStep,
                     result.get() + target * targetStep, targetLineStep, lines);
    }
    return result;
}

std::uint8_t toByte(float value) {
    return std::uint8_t(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

Rgb colourOf(const Sample& sample) {
    if (sample.alpha <= 1e-6f) {
        return Rgb{};
    }
    return Rgb{toByte(sample.red / sample.alpha), toByte(sample.green / sample.alpha),
               toByte(sample.blue / sample.alpha)};
}

// The nearest palette entry, leaving out the transparent one, remembered per colour.
class PaletteMatcher {
public:
    explicit PaletteMatcher(const Raster& picture) : picture_(picture) {}

    std::uint8_t match(Rgb colour) {
        const std::uint32_t key =
            std::uint32_t(colour.red) << 16 | std::uint32_t(colour.green) << 8 | colour.blue;
        const auto known = matches_.find(key);
        if (known != matches_.end()) {
            return known->second;
        }
        int best = 0;
        int bestDistance = -1;
        const std::vector<Rgb>& palette = picture_.palette();
        for (std::size_t i = 0; i < palette.size(); ++i) {
            if (picture_.isTransparent() && int(i) == picture_.transparentIndex() && palette.size() > 1) {
                continue;
            }
            const int dr = int(palette[i].red) - colour.red;
            const int dg = int(palette[i].green) - colour.green;
            const int db = int(palette[i].blue) - colour.blue;
            const int distance = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || distance < bestDistance) {
                best = int(i);
                bestDistance = distance;
            }
        }
        matches_.emplace(key, std::uint8_t(best));
        return std::uint8_t(best);
    }

private:
    const Raster& picture_;
    std::unordered_map<std::uint32_t, std::uint8_t> matches_;
};

} // namespace

Raster resample(const Raster& source, int width, int height, ResampleMethod method) {
    if (!source.isValid() || width < 1 || height < 1) {
        return Raster{};
    }
    Raster result = Raster::create(width, height, source.bitsPerPixel(), source.type());
    if (source.isIndexed()) {
        result.setPalette(source.palette());
    }
    result.setTransparentIndex(source.transparentIndex());
    result.setTransparentColour(source.transparentColour());
    result.setFrameInfo(source.frameCount(), source.frame());

    const AxisWeights across = axisWeights(source.width(), width, method);
    const AxisWeights down = axisWeights(source.height(), height, method);
    // Rows first (source.height() lines of source.width() samples), then the columns of the
    // narrowed picture (width lines of source.height() samples).
    const std::size_t sourceWidth = std::size_t(source.width());
    const std::size_t sourceHeight = std::size_t(source.height());
    const std::size_t targetWidth = std::size_t(width);
    const Samples rows =
        filterPass(samplesOf(source).get(), sourceHeight, 1, sourceWidth, across, 1, targetWidth);
    const Samples filtered = filterPass(rows.get(), targetWidth, targetWidth, 1, down, targetWidth, 1);
    const std::size_t count = targetWidth * std::size_t(height);
    if (source.hasAlpha()) {
        result.createOpaqueAlpha();
        std::uint8_t* alpha = result.alpha().data();
        for (std::size_t i = 0; i < count; ++i) {
            alpha[i] = toByte(filtered[i].alpha * 255.0f);
        }
    }
    std::uint8_t* pixels = result.pixels().data();
    if (!result.isIndexed()) {
        // The colour of an uncovered sample is black.
        for (std::size_t i = 0; i < count; ++i) {
            const Sample& sample = filtered[i];
            const bool covered = sample.alpha > 1e-6f;
            const float alpha = covered ? sample.alpha : 1.0f;
            const float red = covered ? sample.red / alpha : 0.0f;
            const float green = covered ? sample.green / alpha : 0.0f;
            const float blue = covered ? sample.blue / alpha : 0.0f;
            pixels[i * 3] = toByte(red);
            pixels[i * 3 + 1] = toByte(green);
            pixels[i * 3 + 2] = toByte(blue);
        }
        return result;
    }
    PaletteMatcher matcher(result);
    const bool keyed = result.isTransparent();
    for (std::size_t i = 0; i < count; ++i) {
        if (keyed && filtered[i].alpha < 0.5f) {
            pixels[i] = std::uint8_t(result.transparentIndex());
        } else {
            pixels[i] = matcher.match(colourOf(filtered[i]));
        }
    }
    return result;
}

} // namespace glyphmason::imaging
