/*
 * Scales a picture to a new size by weighting source pixels along one axis at a time. Source
 * pixels become premultiplied float samples, a table of weights is built for each axis, and two
 * passes filter the rows and then the columns. The results are turned back into plain colours and
 * stored as RGB bytes or palette indices. An axis that shrinks ignores the chosen method, so one
 * call may average along one axis and interpolate along the other.
 */
#include "imaging/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace glyphmason::imaging {

namespace {

// One source position and its weight; positions outside the source are transparent samples.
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
    // The limit at 0 is 1; computing it there would divide zero by zero.
    return x == 0.0 ? 1.0 : std::sin(pi * x) / (pi * x);
}

// Mitchell-Netravali family; (b, c) = (0, 0.5) is Catmull-Rom, (1, 0) the cubic B-spline.
double cubic(double x, double b, double c) {
    // The kernel is even, so only the distance matters. Catmull-Rom is 1 at 0 and 0 at 1, so
    // source values pass through unchanged at equal size; the B-spline is 4/6 at 0 and 1/6 at 1,
    // so it smooths even then.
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
    // Bicubic ends here as Catmull-Rom. NearestNeighbour does not get this far from axisWeights,
    // which picks its single tap without a kernel.
    return cubic(x, 0.0, 0.5);
}

// Half-width of the kernel, which must agree with where kernel() falls to zero: a smaller value
// would cut off weights, a larger one would only try positions whose zero weight axisWeights
// drops.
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

// Closes the tap list of one target position: scales the taps from start onwards to sum 1 and
// records where the next position begins. Call it once per target position, in order, after its
// taps are added. A total of 0 leaves the weights unscaled.
void addNormalised(AxisWeights& axis, std::size_t start) {
    float total = 0.0f;
    for (std::size_t i = start; i < axis.taps.size(); ++i) {
        total += axis.taps[i].weight;
    }
    if (total != 0.0f) {
        for (std::size_t i = start; i < axis.taps.size(); ++i) {
            axis.taps[i].weight /= total;
        }
    }
    axis.first.push_back(int(axis.taps.size()));
}

// Shrinking averages the source interval each target position covers; otherwise nearest neighbour
// takes the covering source position and the kernels are centred on it.
AxisWeights axisWeights(int sourceSize, int targetSize, ResampleMethod method) {
    AxisWeights axis;
    axis.first.push_back(0);
    const double scale = double(sourceSize) / double(targetSize);
    for (int target = 0; target < targetSize; ++target) {
        const std::size_t start = axis.taps.size();
        if (targetSize < sourceSize) {
            // Going from 5 to 2, the scale is 2.5: target 0 covers 0 to 2.5 and weighs sources 0,
            // 1 and 2 by 1, 1 and 0.5, which normalise to 0.4, 0.4 and 0.2.
            const double begin = target * scale;
            const double end = begin + scale;
            for (int s = int(begin); s < sourceSize && s < end; ++s) {
                const double covered = std::min(end, s + 1.0) - std::max(begin, double(s));
                if (covered > 0.0) {
                    axis.taps.push_back(Tap{s, float(covered)});
                }
            }
        } else if (method == ResampleMethod::NearestNeighbour) {
            // The centre of the target pixel decides: from 2 to 4, target 3 maps to 1.75 and takes
            // source 1. The minimum keeps rounding from passing the last position.
            axis.taps.push_back(Tap{std::min(sourceSize - 1, int((target + 0.5) * scale)), 1.0f});
        } else {
            // The halves align pixel centres rather than edges. From 2 to 4, target 0 lies at
            // -0.25, so Bilinear takes position -1 with weight 0.25 and position 0 with 0.75.
            // Positions outside the source are kept here and dealt with in filterPass.
            const double centre = (target + 0.5) * scale - 0.5;
            const double reach = support(method);
            for (int s = int(std::floor(centre - reach)) + 1; s <= int(std::floor(centre + reach)); ++s) {
                const double weight = kernel(method, s - centre);
                if (weight != 0.0) {
                    axis.taps.push_back(Tap{s, float(weight)});
                }
            }
        }
        addNormalised(axis, start);
    }
    return axis;
}

// Premultiplied colour and coverage of one pixel.
struct Sample {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f;
};

// The picture as premultiplied samples; an indexed picture's transparent pixels have coverage 0.
std::vector<Sample> samplesOf(const Raster& source) {
    std::vector<Sample> samples(std::size_t(source.width()) * std::size_t(source.height()));
    const bool indexed = source.isIndexed();
    const bool keyed = indexed && source.isTransparent();
    const std::vector<std::uint8_t>& pixels = source.pixels();
    const std::vector<Rgb>& palette = source.palette();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        Rgb colour;
        if (indexed) {
            colour = pixels[i] < palette.size() ? palette[pixels[i]] : Rgb{};
        } else {
            colour = Rgb{pixels[i * 3], pixels[i * 3 + 1], pixels[i * 3 + 2]};
        }
        float alpha = source.hasAlpha() ? float(source.alpha()[i]) / 255.0f : 1.0f;
        if (keyed && pixels[i] == source.transparentIndex()) {
            alpha = 0.0f;
        }
        // Colour stays on the 0 to 255 scale while alpha runs from 0 to 1. Premultiplying keeps
        // the hidden colour of transparent pixels from bleeding into their neighbours.
        samples[i] = Sample{colour.red * alpha, colour.green * alpha, colour.blue * alpha, alpha};
    }
    return samples;
}

// One separable pass: `count` lines of `sourceLength` samples (a step of `sourceStep` along a line,
// `lineStep` between lines) become lines of the axis' target length. Taps outside the line are
// transparent: they add nothing but keep their weight.
std::vector<Sample> filterPass(const std::vector<Sample>& source, int sourceLength, int count, int sourceStep,
                               int lineStep, const AxisWeights& axis, int targetStep, int targetLineStep) {
    const int targetLength = int(axis.first.size()) - 1;
    std::vector<Sample> result(std::size_t(targetLength) * std::size_t(count));
    for (int line = 0; line < count; ++line) {
        const Sample* in = source.data() + std::ptrdiff_t(line) * lineStep;
        Sample* out = result.data() + std::ptrdiff_t(line) * targetLineStep;
        for (int target = 0; target < targetLength; ++target) {
            Sample sum;
            for (int t = axis.first[std::size_t(target)]; t < axis.first[std::size_t(target) + 1]; ++t) {
                const Tap& tap = axis.taps[std::size_t(t)];
                if (tap.position < 0 || tap.position >= sourceLength) {
                    continue;
                }
                const Sample& s = in[std::ptrdiff_t(tap.position) * sourceStep];
                sum.red += tap.weight * s.red;
                sum.green += tap.weight * s.green;
                sum.blue += tap.weight * s.blue;
                sum.alpha += tap.weight * s.alpha;
            }
            out[std::ptrdiff_t(target) * targetStep] = sum;
        }
    }
    return result;
}

std::uint8_t toByte(float value) {
    // Adding 0.5 makes the truncating cast round, so 127.6 becomes 128. The clamp is needed
    // because kernels with negative lobes can overshoot the byte range.
    return std::uint8_t(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

Rgb colourOf(const Sample& sample) {
    // Dividing by alpha undoes the premultiplication and restores full colour at borders where
    // outside taps lowered the coverage: 150 at alpha 0.75 is 200 again. Near-zero or negative
    // alpha cannot be divided out, so it gives the default colour.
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

    // The smallest squared RGB distance wins, and the first of equally near entries is kept.
    // Remembered answers hold only while the palette and transparent index stay unchanged. An
    // empty palette gives 0, and a lone transparent entry is still used.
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

    const std::vector<Sample> samples = samplesOf(source);
    const AxisWeights across = axisWeights(source.width(), width, method);
    const AxisWeights down = axisWeights(source.height(), height, method);
    // Rows first (source.height() lines of source.width() samples), then columns of the narrowed picture.
    const std::vector<Sample> rows =
        filterPass(samples, source.width(), source.height(), 1, source.width(), across, 1, width);
    // The steps are swapped to walk columns: samples along a line lie width apart, and the lines
    // themselves one apart.
    const std::vector<Sample> filtered = filterPass(rows, source.height(), width, width, 1, down, width, 1);

    if (source.hasAlpha()) {
        result.createOpaqueAlpha();
    }
    // Built after the palette and transparent index are set, because match() reads both from
    // result.
    PaletteMatcher matcher(result);
    const bool keyed = result.isIndexed() && result.isTransparent();
    for (std::size_t i = 0; i < filtered.size(); ++i) {
        const Sample& sample = filtered[i];
        if (source.hasAlpha()) {
            result.alpha()[i] = toByte(sample.alpha * 255.0f);
        }
        const Rgb colour = colourOf(sample);
        if (!result.isIndexed()) {
            result.pixels()[i * 3] = colour.red;
            result.pixels()[i * 3 + 1] = colour.green;
            result.pixels()[i * 3 + 2] = colour.blue;
        } else if (keyed && sample.alpha < 0.5f) {
            // Below half coverage the pixel turns transparent. From 0.5 up it goes to match(),
            // which avoids the transparent entry when the palette has another, so the pixel stays
            // visible.
            result.pixels()[i] = std::uint8_t(result.transparentIndex());
        } else {
            result.pixels()[i] = matcher.match(colour);
        }
    }
    return result;
}

} // namespace glyphmason::imaging
