// The kernel tables' layout, and the kernels in their slots against a direct two-dimensional weighted sum.
#include "resize/kernels.h"
#include "resize/nearest.h"
#include "resize/pixel_formats.h"

namespace px::test {
namespace {

// Slot `index` of one of a block's arrays.
template <class Array>
uintptr_t slot(const Array& array, int index) {
  // The index counts pointer-sized words from the start of the array, across any nested groups, so
  // the checks see the layout in memory rather than the field names.
  return load<uintptr_t>(reinterpret_cast<const uintptr_t*>(&array) + index);
}

template <class Function>
uintptr_t address_of(Function& function) {
  // As numbers, addresses of kernels with different signatures can be compared with a slot.
  return reinterpret_cast<uintptr_t>(&function);
}

template <class Array>
void check_array(const Array& array, int slots) {
  EXPECT_EQ(bytes_to_boundary(&array, 32), 0);
  // `end` must come right after the last slot. For 15 slots that is 120 bytes, so an added slot or
  // padding shows up here.
  EXPECT_EQ(reinterpret_cast<const char*>(&array.end) - reinterpret_cast<const char*>(&array), slots * 8);
  EXPECT_EQ(array.end, nullptr);
}

TEST(KernelTables, HoldTheirSlotsInOrder) {
  // Offsets follow from the type, but the functions expected in the slots below are those of this
  // one table. A few slots per array are enough to notice a swapped or shifted group.
  const RszKernelTables& block = rsz_kernels_lv4;
  check_array(block.nearest, 15);
  check_array(block.linear, 18);
  check_array(block.weighted4, 10);
  check_array(block.sixtap, 22);
  EXPECT_EQ(slot(block.nearest, 2), address_of(rsz_nearest_f32c3));
  EXPECT_EQ(slot(block.nearest, 7), address_of(rsz_nearest_u16c1));
  EXPECT_EQ(slot(block.linear, 7), address_of(rsz_linear_s16c1_lv4));
  EXPECT_EQ(slot(block.weighted4, 2), address_of(rsz_weighted4_f32cn_lv234));
  EXPECT_EQ(slot(block.sixtap, 9), address_of(rsz_sixtap_f64cn_lv01234));
  EXPECT_EQ(slot(block.sixtap, 13), address_of(rsz_cubic_u8c1_lv4));
  EXPECT_EQ(slot(block.sixtap, 18), address_of(rsz_lanczos_f32cn_lv4));
}

// The bases and weights along one axis. The weights are quarters, so that sums of small whole samples are
// exact in any order.
template <class Shape>
struct Axis {
  static constexpr int kTaps = Shape::kTaps;

  Axis(const std::vector<int>& moves, Random& random) {
    for (const int move : moves) {
      // Moves add up, so 0, 0, 1, 2 gives first taps 0, 0, 1, 3. They must not be negative, since
      // extent() takes the last first tap for the greatest.
      firsts.push_back((firsts.empty() ? 0 : firsts.back()) + move);
      for (int tap = 0; tap < kTaps; ++tap) weights.push_back(random.between(-2, 4) / 4.0);
    }
  }

  int count() const { return firsts.size(); }
  // Needs at least one position, because back() of an empty vector is undefined.
  int extent() const { return firsts.back() + kTaps; }

  std::vector<int32_t> offsets(int pitch) const {
    std::vector<int32_t> all;
    // A kernel expects the offset of the base tap, not of the first one, in samples. The pitch is
    // therefore the pixel stride for columns and the row step for rows.
    for (const int first : firsts) all.push_back((first + taps_before_base(kTaps)) * pitch);
    return all;
  }

  std::vector<int> firsts;  // Each position's first tap.
  std::vector<typename Shape::Weight> weights;
};

template <class T, int Taps, size_t... Tap>
void check_kernel(SeparableKernel<WeightedShape<T, Taps>>* kernel, PixelFormat format, const Layout& layout,
                  Random& random, std::index_sequence<Tap...>) {
  // The vector starts out as zeros and the loop begins at 1, so the first column begins at pixel
  // 0.
  std::vector<int> column_moves(random.between(1, 21));
  for (size_t x = 1; x < column_moves.size(); ++x) column_moves[x] = random.between(0, 2);
  // A row move of 0 repeats the same source rows, a small one shares some with the position
  // before, and 7 shares none even with six taps. A kernel that keeps filtered rows meets each of
  // these cases.
  const Axis<WeightedShape<T, Taps>> rows({0, 0, 1, 2, 0, 3, 4, 5, 7}, random), columns(column_moves, random);
  const int stride = format.stride;
  Image<T> src({columns.extent(), rows.extent()}, stride, layout),
      dst({columns.count(), rows.count()}, stride, layout);
  // Float samples are whole, so each product is a multiple of 1/16. With six taps a sum stays
  // below 36 * 9999 = 359964, or 5759424 sixteenths. That is less than 2^24, so floats hold it
  // exactly and the order of adding does not matter.
  src.fill(
      [&](int, int) { return std::is_integral_v<T> ? random.sample<T>() : random.between(-9999, 9999); });
  // One buffer row per tap, with room for the channels in use rather than the whole stride.
  const Image<Real<T>> buffers({columns.count(), Taps}, format.channels, {.padding = 32});

  kernel(src.data(), dst.data(), src.step_in_samples(), dst.step_in_samples(), columns.count(), rows.count(),
         rows.offsets(src.step_in_samples()).data(), columns.offsets(stride).data(), rows.weights.data(),
         columns.weights.data(), buffers.row(Tap)..., stride, format.channels);
  const auto expected = [&](int i, int y) -> double {
    const int x = i / stride, channel = i % stride;
    if (channel == format.channels) return Image<T>::unwritten_sample();
    double sum = 0;
    for (int r = 0; r < Taps; ++r) {
      for (int c = 0; c < Taps; ++c)
        sum += rows.weights[y * Taps + r] * columns.weights[x * Taps + c] *
               src.at((columns.firsts[x] + c) * stride + channel, rows.firsts[y] + r);
    }
    // nearbyint() takes halves to the even neighbour in the default mode, so 2.5 becomes 2. Sums
    // in sixteenths do hit exact halves, which makes this rule matter.
    return std::is_integral_v<T> ? std::nearbyint(limited<T>(sum)) : sum;
  };
  EXPECT_TRUE(dst.matches(expected)) << Taps << " taps, samples of " << sizeof(T) << ", " << format << ", "
                                     << layout;

  // An empty size reads no table.
  for (const auto [width, height] : {PxSize{0, 5}, PxSize{5, 0}, PxSize{-1, -1}})
    kernel(nullptr, nullptr, 1, 1, width, height, nullptr, nullptr, nullptr, nullptr, buffers.row(Tap)...,
           stride, format.channels);
}

template <class T, int Taps, class Kernel>
void check_slots_of_type(Kernel* c1, Kernel* cn, Random& random) {
  // The channels choose the slot, not the stride, and each format meets each layout.
  for (const PixelFormat format : kPixelFormats) {
    for (const Layout& layout : kLayouts)
      check_kernel<T, Taps>(format.channels == 1 ? c1 : cn, format, layout, random,
                            std::make_index_sequence<Taps>());
  }
}

template <int Taps, class Slots>
void check_slots(const Slots& slots, Random& random) {
  check_slots_of_type<uint8_t, Taps>(slots.c1.u8, slots.cn.u8, random);
  check_slots_of_type<uint16_t, Taps>(slots.c1.u16, slots.cn.u16, random);
  check_slots_of_type<int16_t, Taps>(slots.c1.s16, slots.cn.s16, random);
  check_slots_of_type<float, Taps>(slots.c1.f32, slots.cn.f32, random);
  // The slots for double stand beside the c1 and cn groups, not inside them.
  check_slots_of_type<double, Taps>(slots.f64c1, slots.f64cn, random);
}

TEST(WeightedKernels, MatchADirectWeightedSum) {
  Random random;
  for_each_level([&] {
    check_slots<4>(level_kernels().weighted4.weighted, random);
    check_slots<6>(level_kernels().sixtap.weighted, random);
  });
}

// No driver reaches these two slots. Every position lies half way between two rows and two pixels.
TEST(LinearKernels, InterpolateSignedSamples) {
  constexpr int kWidth = 11, kHeight = 3;
  // Two weights for each of the 11 columns. The three rows need only six, so the same vector
  // serves both axes.
  const std::vector<int16_t> halves(2 * kWidth, kQ14One / 2);
  Random random;
  for_each_level([&] {
    for (const PixelFormat format : kPixelFormats) {
      const int stride = format.stride;
      // The last position still reads its right and lower neighbour, so the source is one pixel
      // larger each way.
      Image<int16_t> src({kWidth + 1, kHeight + 1}, stride), dst({kWidth, kHeight}, stride),
          buffers({kWidth, 2}, format.channels);
      src.randomize(random);
      std::vector<int32_t> rows, columns;
      for (int y = 0; y < kHeight; ++y) rows.push_back(y * src.step_in_samples());
      for (int x = 0; x < kWidth; ++x) columns.push_back(x * stride);

      // Unlike in the weighted test, the offsets here are those of the first tap itself, without
      // any taps before it.
      const auto& slots = level_kernels().linear.four_type;
      const auto kernel = slot_for<int16_t>(stride == 1 ? slots.c1 : slots.cn);
      kernel(src.data(), dst.data(), src.step_in_samples(), dst.step_in_samples(), kWidth, kHeight,
             rows.data(), columns.data(), halves.data(), halves.data(), buffers.row(0), buffers.row(1),
             stride, format.channels);
      // Halves go up, also below zero: 1.5 becomes 2 and -1.5 becomes -1.
      const auto mean = [](double a, double b) { return std::floor((a + b) / 2 + 0.5); };
      // The horizontal mean is rounded before the vertical one is taken. Samples 0, 1 over 0, 0
      // give 1 and 0 and then 1, while a single mean of 0.25 would give 0.
      const auto along = [&](int i, int y) { return mean(src.at(i, y), src.at(i + stride, y)); };
      const auto expected = [&](int i, int y) {
        return i % stride == format.channels ? Image<int16_t>::unwritten_sample()
                                             : mean(along(i, y), along(i, y + 1));
      };
      EXPECT_TRUE(dst.matches(expected)) << format;
    }
  });
}

}  // namespace
}  // namespace px::test
