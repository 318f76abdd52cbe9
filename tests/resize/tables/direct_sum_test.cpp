// The kernels in the tables' slots against a direct two-dimensional weighted sum. All weights are sixteenths,
// so that the sums of whole samples are exact in any order.
#include <cmath>

#include "resize/separable/row_ring.h"
#include "resize/tables/kernel_call.h"

namespace px::test {
namespace {

using Round = double (&)(double);
// The four rules differ at halves: 2.5 becomes 2, 3, 3 and 2 in the order below, and -2.5 becomes
// -2, -3, -2 and -2.
double to_even(double value) { return std::nearbyint(value); }
double half_away(double value) { return std::round(value); }
double half_up(double value) { return std::floor(value + 0.5); }
double toward_zero(double value) { return std::trunc(value); }

// A position's weight for each tap, and the entries that stand for them in a kernel's table.
struct Position {
  std::vector<double> weights, entries;
};

// Draws weights that are short binary fractions, so that neither the kernel nor the direct sum has
// to round a product of whole samples.
template <class Shape>
Position random_position(bool column, Random& random) {
  // A shape with as many row weights as taps takes them as they are; the others take a fraction
  // and derive the weights from it.
  if (Shape::kRowWeights == Shape::kTaps) {
    std::vector<double> weights(Shape::kTaps);
    for (double& weight : weights) weight = random.between(-2, 4) / 4.0;
    return {weights, weights};
  }
  if (Shape::kTaps == 4) {
    // The weights of the cubic through four points at -1, 0, 1 and 2. Steps of a half keep them in
    // sixteenths: 0.5 gives -1/16, 9/16, 9/16 and -1/16.
    const double t = random.between(-2, 4) / 2.0;
    return {{-t * (t - 1) * (t - 2) / 6, (t + 1) * (t - 1) * (t - 2) / 2, -(t + 1) * t * (t - 2) / 2,
             (t + 1) * t * (t - 1) / 6},
            {t}};
  }
  const double t = random.between(0, 4) / 4.0;
  if (std::is_floating_point_v<typename Shape::Weight>) return {{1 - t, t}, {t}};
  // In fixed point a column stores both weights but a row only the second: a fraction of 0.25 is
  // 12288 and 4096 for a column and just 4096 for a row.
  return {{1 - t, t}, column ? std::vector{(1 - t) * kQ14One, t * kQ14One} : std::vector{t * kQ14One}};
}

// The positions along one direction, with the weights for the direct sum and the table that the
// kernel reads, built together so that they agree.
template <class Shape>
struct Axis {
  Axis(const std::vector<int>& moves, bool columns, Random& random) {
    for (const int move : moves) {
      const Position position = random_position<Shape>(columns, random);
      // Each move counts from the position before it.
      firsts.push_back((firsts.empty() ? 0 : firsts.back()) + move);
      weights.push_back(position.weights);
      table.insert(table.end(), position.entries.begin(), position.entries.end());
    }
  }

  int count() const { return firsts.size(); }
  // Relies on moves that are never negative, so that the last position reaches furthest, and on at
  // least one position.
  int extent() const { return firsts.back() + Shape::kTaps; }

  std::vector<int32_t> offsets(int pitch) const {
    std::vector<int32_t> all;
    // The kernels expect the offset of the base tap, not of the first one, hence the shift by the
    // taps before it.
    for (const int first : firsts) all.push_back((first + taps_before_base(Shape::kTaps)) * pitch);
    return all;
  }

  std::vector<int> firsts;  // Each position's first tap.
  std::vector<std::vector<double>> weights;
  std::vector<typename Shape::Weight> table;
};

template <class Shape, class Slots, size_t... Tap>
void check_kernel(const Slots& slots, Round round, PixelFormat format, const Layout& layout, Random& random,
                  std::index_sequence<Tap...>) {
  using T = typename Shape::Sample;
  std::vector<int> column_moves(random.between(1, 21));
  // The first move stays 0, so the columns start at the image's edge.
  for (size_t x = 1; x < column_moves.size(); ++x) column_moves[x] = random.between(0, 2);
  // The row moves cover a window that is kept, one that is reused in part, and one that is wholly
  // replaced: 7 is more than the six taps of the widest shape.
  const Axis<Shape> rows({0, 0, 1, 2, 0, 3, 4, 5, 7}, false, random), columns(column_moves, true, random);
  const int stride = format.stride;
  Image<T> src({columns.extent(), rows.extent()}, stride, layout),
      dst({columns.count(), rows.count()}, stride, layout);
  // The cubic's differences need more bits than the other sums.
  const bool whole_range = std::is_integral_v<T> && !std::is_same_v<Shape, CubicShape<T>>;
  // Other samples are whole numbers within 999 of zero, cut to T's range, which keeps float sums
  // exact as well.
  src.fill(
      [&](int, int) { return whole_range ? random.sample<T>() : limited<T>(random.between(-999, 999)); });
  const Image<typename Shape::Value> buffers({columns.count(), Shape::kTaps}, format.channels,
                                             {.padding = 32});

  const auto run = [&](auto... images_and_tables) {
    call_kernel<Shape>(slots, format, src.size(), buffers, images_and_tables...);
  };
  run(src.data(), dst.data(), src.step_in_samples(), dst.step_in_samples(), columns.count(), rows.count(),
      rows.offsets(src.step_in_samples()).data(), columns.offsets(stride).data(), rows.table.data(),
      columns.table.data());

  const auto expected = [&](int i, int y) -> double {
    const int x = i / stride, channel = i % stride;
    // The fourth sample of a three-channel pixel must be left as it was.
    if (channel == format.channels) return Image<T>::unwritten_sample();
    const auto along_row = [&](int row) {
      const double sum =
          (... + (columns.weights[x][Tap] * src.at((columns.firsts[x] + Tap) * stride + channel, row)));
      // When the row buffers hold T itself, each row is rounded before the rows are combined, and
      // the direct sum must do the same. Row sums of 0.5 and 0 with equal weights become 1 and 0,
      // then 0.5 and finally 1 with halves up; rounded once, 0.25 would give 0.
      constexpr bool kBufferedWhole = std::is_integral_v<T> && std::is_same_v<typename Shape::Value, T>;
      return kBufferedWhole ? round(sum) : sum;
    };
    const double sum = (... + (rows.weights[y][Tap] * along_row(rows.firsts[y] + Tap)));
    // The sum is limited before it is rounded, so one beyond T's range becomes the nearest limit.
    return std::is_integral_v<T> ? round(limited<T>(sum)) : sum;
  };
  EXPECT_TRUE(dst.matches(expected)) << Shape::kTaps << " taps, samples of " << sizeof(T) << ", " << format
                                     << ", " << layout;

  // An empty size reads no table.
  for (const auto [width, height] : {PxSize{0, 5}, PxSize{5, 0}, PxSize{-1, -1}})
    run(nullptr, nullptr, 1, 1, width, height, nullptr, nullptr, nullptr, nullptr);
}

template <class Shape, class Slots>
void check_type(const Slots& slots, Round round) {
  Random random;
  for (const PixelFormat format : kPixelFormats) {
    for (const Layout& layout : kLayouts)
      check_kernel<Shape>(slots, round, format, layout, random, std::make_index_sequence<Shape::kTaps>());
  }
}

template <template <class> class Shape, class Slots>
void check_slots(const Slots& slots, Round round, Round round_u16) {
  check_type<Shape<uint8_t>>(slots, round);
  check_type<Shape<uint16_t>>(slots, round_u16);
  check_type<Shape<float>>(slots, round);
  // Slots without signed or double kernels leave these types out at compile time.
  if constexpr (requires { slots.c1.s16; }) check_type<Shape<int16_t>>(slots, round);
  if constexpr (requires { slots.f64c1; }) check_type<Shape<double>>(slots, round);
}

template <class T>
using FourWeights = WeightedShape<T, 4>;
template <class T>
using SixWeights = WeightedShape<T, 6>;

// The levels' cubic and Lanczos kernels are not exact, and are tested through the driver.
TEST(DirectSum, MatchesTheKernelsOfEachLevel) {
  for_each_level([] {
    const RszKernelTables& block = level_kernels();
    check_slots<LinearShape>(block.linear.four_type, half_up, half_up);
    check_slots<Linear5tShape>(block.linear.five_type, half_away,
                               px_dispatch_level >= PX_LEVEL_SSE41 ? toward_zero : half_away);
    check_slots<FourWeights>(block.weighted4.weighted, to_even, to_even);
    check_slots<SixWeights>(block.sixtap.weighted, to_even, to_even);
  });
}

TEST(DirectSum, MatchesTheKernelsOfTheSecondSet) {
  const RszKernelTables& block = rsz_kernels_second;
  check_slots<LinearShape>(block.linear.four_type, half_up, half_up);
  // Unlike at the levels, uint16_t has no rule of its own here.
  check_slots<Linear5tShape>(block.linear.five_type, half_away, half_away);
  check_slots<FourWeights>(block.weighted4.weighted, half_away, half_away);
  check_slots<SixWeights>(block.sixtap.weighted, half_away, half_away);
  check_slots<CubicShape>(block.sixtap.cubic, half_away, half_away);
  // The Lanczos slots read six finished weights for each position, so arbitrary ones can stand in
  // for the real kernel's.
  check_slots<SixWeights>(block.sixtap.lanczos, half_away, half_away);
}

template <class T, class Kernel>
void check_nearest(Kernel c1, Kernel c3, Kernel c4) {
  Random random;
  for (const PixelFormat format : kPixelFormats) {
    // Positions repeat and also go back, since a nearest kernel must follow its offsets in any
    // order.
    const int stride = format.stride, rows[] = {2, 2, 0}, columns[] = {1, 1, 4, 0};
    Image<T> src({5, 3}, stride), dst({4, 3}, stride);
    src.randomize(random);
    std::vector<int32_t> row_offsets, col_offsets;
    for (const int row : rows) row_offsets.push_back(row * src.step_in_samples());
    for (const int column : columns) col_offsets.push_back(column * stride);

    // Three channels in three and in four share one kernel, which tells them apart by the stride
    // it is given.
    const Kernel kernel = format.channels == 1 ? c1 : format.channels == 3 ? c3 : c4;
    kernel(src.data(), dst.data(), dst.step_in_samples(), 4, 3, row_offsets.data(), col_offsets.data(),
           stride);
    EXPECT_TRUE(dst.matches([&](int i, int y) {
      return i % stride == format.channels ? Image<T>::unwritten_sample()
                                           : src.at(columns[i / stride] * stride + i % stride, rows[y]);
    })) << "samples of "
        << sizeof(T) << ", " << format;
  }
}

TEST(DirectSum, IsACopyForTheNearestKernels) {
  for (const auto& slots : {rsz_kernels_lv01.nearest, rsz_kernels_second.nearest}) {
    check_nearest<uint8_t>(slots.c1.u8, slots.c3.u8, slots.c4.u8);
    check_nearest<uint16_t>(slots.c1.u16, slots.c3.u16, slots.c4.u16);
    // The signed slots are run on uint16_t samples: a copy does not depend on the sign.
    check_nearest<uint16_t>(slots.c1.s16, slots.c3.s16, slots.c4.s16);
    check_nearest<float>(slots.c1.f32, slots.c3.f32, slots.c4.f32);
    check_nearest<double>(slots.f64c1, slots.f64c3, slots.f64c4);
  }
}

}  // namespace
}  // namespace px::test
