// The driver's results against the closed formula of each interpolation, in double.
#include <numbers>

#include "resize/driver_call.h"

namespace px::test {
namespace {

// Recomputes a resize from the definition and compares the driver with it. axis_taps() turns a
// call into the positions along one axis, and taps_at() gives the source pixels and weights of
// each. check_against_formula() sums the products of row and column taps in double and allows the
// error that tolerance() grants. check_all_calls() repeats that for each level, call, kind and
// format. A last test uses uniform images, where the weights have to add up to one.
struct Tap {
  int index;
  double weight;
};
using Taps = std::vector<Tap>;

// At zero the quotient would be 0 / 0, so its limit is given instead.
double sinc(double x) { return x == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x); }

// The polynomial through the `count` samples from `first` on.
Taps lagrange(int first, int count, double position) {
  Taps taps;
  for (int i = first; i < first + count; ++i) {
    double weight = 1;
    // The factor for j == i would divide by zero and is left out as a 1. For two samples from 2 on
    // and position 2.25 the weights are 0.75 and 0.25.
    for (int j = first; j < first + count; ++j) weight *= j == i ? 1 : (position - j) / (i - j);
    taps.push_back({i, weight});
  }
  return taps;
}

Taps lanczos(int base, int extent, double position) {
  Taps taps;
  double total = 0;
  for (int i = base - 2; i <= base + 3; ++i) {
    // A tap beyond the edge reads the edge pixel, but its weight still comes from the unclamped
    // place. Near an edge an index can therefore occur several times.
    taps.push_back({std::clamp(i, 0, extent - 1), sinc(i - position) * sinc((i - position) / 3)});
    total += taps.back().weight;
  }
  // The six products add up to only about one, which would shift the brightness of a flat area.
  for (Tap& tap : taps) tap.weight /= total;
  return taps;
}

Taps taps_at(PxInterpolation kind, double position, int extent) {
  // The slack lets a position that falls just short of a whole pixel count as that pixel.
  const int base = static_cast<int>(position + 1e-7);
  if (kind == PX_INTERP_LANCZOS) return lanczos(base, extent, position);
  // The last pixel has no right neighbour, so linear and cubic return it alone. Lanczos has
  // already been handled, as it clamps its taps.
  if (kind == PX_INTERP_NEAREST || base == extent - 1) return {{base, 1}};
  // The four cubic taps are moved inward at an edge: with an extent of 16, base 14 takes pixels 12
  // to 15. The extent has to be at least 4.
  return kind == PX_INTERP_LINEAR ? lagrange(base, 2, position)
                                  : lagrange(std::clamp(base - 1, 0, extent - 4), 4, position);
}

// The taps of every position that the region yields along one axis.
std::vector<Taps> axis_taps(const DriverCall& call, int extent, int origin, int length, double factor,
                            double shift) {
  const bool nearest = call.kind == PX_INTERP_NEAREST, scale = call.convention == PX_RSZ_MAP_SCALE;
  const double count = scale ? length * factor : nearest ? length / factor : (length - 1) / factor + 1;
  // Apart from nearest, the scale convention spreads the region's first to last pixel over the
  // fractional count. Length 9 and factor 1.5 give 13.5 and a step of 8 / 12.5 = 0.64.
  const double step = !scale ? factor : nearest ? 1 / factor : (length - 1) / (count - 1);
  std::vector<Taps> all;
  // Only whole pixels count, so 13.5 yields 13 positions. The slack keeps one whose count falls
  // just short through rounding.
  for (int i = 0; i + 1 <= count + 1e-7; ++i)
    all.push_back(taps_at(call.kind, origin + shift + (i + (nearest ? 0.5 : 0)) * step, extent));
  return all;
}

template <class T>
double tolerance(PxInterpolation kind) {
  constexpr bool kFloat = std::is_floating_point_v<T>;
  // Weight errors grow with the samples, so the bounds scale with their range. For bytes, linear
  // allows 0.51 + 510 / kQ14One and Lanczos 0.5 + 0.051.
  const double range = kFloat ? 2000 : std::numeric_limits<T>::max(), rounding = kFloat ? 0 : 0.5;
  if (kind == PX_INTERP_NEAREST) return 0;
  if (kind == PX_INTERP_LANCZOS) return rounding + range * 2e-4;  // Its weights come from a table.
  if (kind == PX_INTERP_LINEAR && !kFloat) return (sizeof(T) == 1 ? 0.51 : 1) + range * 2 / kQ14One;
  return rounding + range * 2e-6;
}

// The destination is a pixel larger than the result, which must stay unwritten.
template <class T>
void check_against_formula(DriverCall call, PxSize image, const Layout& layout, Random& random) {
  // The taps are worked out before the run, since the driver may clip the region in `call`.
  const auto rows = axis_taps(call, image.height, call.roi.y, call.roi.height, call.y_factor, call.y_shift);
  const auto columns = axis_taps(call, image.width, call.roi.x, call.roi.width, call.x_factor, call.x_shift);
  const int width = columns.size(), height = rows.size(), stride = call.format.stride;
  Image<T> src(image, stride, layout), dst({width + 1, height + 1}, stride, layout);
  src.randomize(random);

  ASSERT_EQ(call.run(src, dst), PX_OK);
  const auto expected = [&](int i, int y) -> double {
    const int x = i / stride, channel = i % stride;
    // Equality covers one unused sample at the end of a pixel. A format with more of them would
    // need a comparison by order.
    if (x == width || y == height || channel == call.format.channels) return Image<T>::unwritten_sample();
    double sum = 0;
    for (const Tap& row : rows[y]) {
      for (const Tap& column : columns[x])
        sum += row.weight * column.weight * src.at(column.index * stride + channel, row.index);
    }
    return limited<T>(sum);
  };
  EXPECT_TRUE(dst.matches(expected, tolerance<T>(call.kind)))
      << "kind " << call.kind << ", " << call.format << ", " << layout;
}

constexpr PxSize kImage{19, 16};
// check_all_calls sets kind and format, so a row only describes the geometry. Its positions must
// stay inside the image, because taps_at does not clamp them.
const DriverCall kCalls[] = {
    {0, {0, 0, 19, 16}, 2, 1.5},
    {0, {0, 0, 19, 16}, 1, 1},
    {0, {0, 0, 19, 16}, 0.4f, 0.19},  // Rows that are skipped.
    {0, {1, 1, 18, 15}, 1.3, 0.45},
    {0, {5, 6, 2, 2}, 4.5, 3},                // Taps outside the region.
    {0, {18, 15, 1, 1}, 3, 3},                // The last pixel alone.
    {0, {0, 2, 9, 3}, 15.1f, 1},              // Rows of several stretches.
    {0, {4, 5, 9, 8}, 1.5, 1.5, -3.3, -4.6},  // Shifts into the image before the region
    {0, {0, 0, 9, 8}, 1.5, 0.7, 10.4, 7.25},  // and after it.
    {0, {2, 0, 17, 16}, 0.75, 2.5, -0.5, 0, PX_RSZ_MAP_STEP},
    {0, {0, 1, 19, 14}, 3, 1, 0, 0.5, PX_RSZ_MAP_STEP},
};

template <class T>
void check_all_calls() {
  Random random;
  for_each_level([&] {
    for (size_t i = 0; i < std::size(kCalls); ++i) {
      SCOPED_TRACE(testing::Message() << "call " << i);
      DriverCall call = kCalls[i];
      for (const PxInterpolation kind : kDriverKinds) {
        for (const PixelFormat format : kPixelFormats) {
          call.kind = kind;
          call.format = format;
          check_against_formula<T>(call, kImage, kLayouts[random.between(0, std::size(kLayouts) - 1)],
                                   random);
        }
      }
    }
  });
}

TEST(Interpolation, MatchesTheFormulasForBytes) { check_all_calls<uint8_t>(); }
TEST(Interpolation, MatchesTheFormulasForWords) { check_all_calls<uint16_t>(); }
TEST(Interpolation, MatchesTheFormulasForFloats) { check_all_calls<float>(); }

// Sizes that are computed from a factor in single precision fall just short of whole numbers.
TEST(Interpolation, KeepsAUniformImageUniform) {
  for_each_level([] {
    for (int side = 8; side < 30; side += 3) {
      Image<uint8_t> src({side, side}, 3);
      // The channels are 255, 128 and 1. At 255 a sum of weights below one shows up as a darker
      // sample.
      src.fill([](int i, int) { return 255 - i % 3 * 127; });
      for (const PxInterpolation kind : kDriverKinds) {
        const double exact = 23.0 / side;
        for (const double factor : {exact, double{static_cast<float>(exact)}}) {
          // The factor makes 23 pixels, or 22 if the product falls just short, so a destination of
          // 22 is filled either way.
          const Image<uint8_t> dst({22, 22}, 3);
          ASSERT_EQ(px_resize_u8c3(src.data(), src.size(), src.step(), {0, 0, side, side}, dst.data(),
                                   dst.step(), dst.size(), factor, factor, kind),
                    PX_OK);
          EXPECT_TRUE(dst.matches([&](int i, int) { return src.at(i % 3); })) << "kind " << kind;
        }
      }
    }
  });
}

}  // namespace
}  // namespace px::test
