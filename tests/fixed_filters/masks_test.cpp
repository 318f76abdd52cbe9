// Every fixed-mask filter against the direct two-dimensional correlation with its mask.
#include <algorithm>

#include "fixed_filters/box_filter.h"
#include "fixed_filters/column_passes.h"
#include "fixed_filters/derivative3x3.h"
#include "fixed_filters/gauss.h"
#include "fixed_filters/high_pass.h"
#include "fixed_filters/laplace.h"
#include "fixed_filters/row_drivers.h"
#include "fixed_filters/sobel5x5.h"
#include "fixed_filters/whole_image.h"

// A family's kernels in the order of FixLayout.
#define LAYOUTS(family) \
  std::array { MEMBERS(family##c1), MEMBERS(family##c3), MEMBERS(family##c4), MEMBERS(family##c3in4) }

namespace px::test {
namespace {

using Weights = std::vector<int>;

struct Mask {
  std::vector<Weights> rows;
  int divisor = 1;

  int radius() const { return static_cast<int>(rows.size() / 2); }
};

Mask product(const Weights& down, const Weights& across, int divisor = 1) {
  Mask mask{std::vector(down.size(), across), divisor};
  for (size_t row = 0; row < down.size(); ++row) {
    for (int& weight : mask.rows[row]) weight *= down[row];
  }
  return mask;
}

Mask centre_less_neighbours(int side, int centre, int divisor = 1) {
  Mask mask = product(Weights(side, 1), Weights(side, -1), divisor);
  mask.rows[side / 2][side / 2] = centre;
  return mask;
}

const Weights k111{1, 1, 1}, k121{1, 2, 1}, kScharr{3, 10, 3}, kFirstLess{1, 0, -1}, kLastLess{-1, 0, 1},
    kSecond{1, -2, 1};
const Mask kBox3 = product(k111, k111, 9), kBox5 = product(Weights(5, 1), Weights(5, 1), 25);
const Mask kGauss3 = product(k121, k121, 16);
const Mask kGauss5{
    {{2, 7, 12, 7, 2}, {7, 31, 52, 31, 7}, {12, 52, 127, 52, 12}, {7, 31, 52, 31, 7}, {2, 7, 12, 7, 2}}, 571};
const Mask kLaplace{
    {{-1, -3, -4, -3, -1}, {-3, 0, 6, 0, -3}, {-4, 6, 20, 6, -4}, {-3, 0, 6, 0, -3}, {-1, -3, -4, -3, -1}}};

constexpr FixLayout kAllLayouts[] = {kC1, kC3, kC4, kC3in4};
constexpr int kPixelElements[] = {1, 3, 4, 4};

// Float sums of small whole numbers are exact in any order, which leaves one rounded multiplication.
template <class Dst>
double expected_result(double sum, int divisor) {
  if constexpr (std::is_floating_point_v<Dst>) {
    return static_cast<float>(sum) * (1.0f / static_cast<float>(divisor));
  } else {
    using Limits = std::numeric_limits<Dst>;
    return std::clamp<double>(std::nearbyint(sum / divisor), Limits::min(), Limits::max());
  }
}

// Rows of the whole range, of its two ends, and of small values, whose responses are not cut off.
template <class Src>
void fill_source(Image<Src>& src, int variant, Random& random) {
  using Limits = std::numeric_limits<Src>;
  src.fill([&](int, int) -> Src {
    if (std::is_floating_point_v<Src> || variant % 3 == 0)
      return random.between(Limits::is_signed ? -20 : 0, 20);
    if (variant % 3 == 1) return random.sample<Src>();
    return random.between(0, 15) == 0 ? Limits::min() : Limits::max();
  });
}

template <class Src, class Dst>
void check_size(const Mask& mask, FixLayout layout, const Driver& driver, PxSize size, Random& random) {
  const int radius = mask.radius(), pixel = kPixelElements[layout];
  const auto any_placement = [&] {
    return random.between(0, 4) ? kLayouts[random.between(0, std::size(kLayouts) - 1)] : Layout{.padding = 1};
  };
  Image<Src> src({size.width + 2 * radius, size.height + 2 * radius}, pixel, any_placement());
  Image<Dst> dst(size, pixel, any_placement());
  fill_source(src, size.width, random);

  driver.run({{reinterpret_cast<const uint8_t*>(src.row(radius) + radius * pixel), src.step()},
              {reinterpret_cast<uint8_t*>(dst.data()), dst.step()},
              size,
              pixel,
              sizeof(Src)});

  EXPECT_TRUE(dst.matches([&](int i, int y) -> double {
    if (layout == kC3in4 && i % 4 == 3) return dst.unwritten_sample();
    double sum = 0;
    for (int row = 0; row <= 2 * radius; ++row) {
      for (int column = 0; column <= 2 * radius; ++column)
        sum += mask.rows[row][column] * src.at(i + column * pixel, y + row);
    }
    return expected_result<Dst>(sum, mask.divisor);
  })) << driver.name
      << " in layout " << layout;
}

template <class Src, class Dst = Src>
void check(const Mask& mask, FixLayout layout, const Driver& driver) {
  // The 16-bit whole-region filters work in strips, of which this makes several.
  const int widest = std::is_same_v<Src, uint16_t> ? 529 : 49;
  Random random;
  for_each_level([&] {
    for (int width : {1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 15, 16, 17, 32, widest})
      check_size<Src, Dst>(mask, layout, driver, {width, random.between(1, 4)}, random);
  });
}

template <class T, class Outputs>
void check_layouts(const Mask& mask, Members<FixColumnPass> pass, const Outputs& outputs,
                   std::optional<Members<FixColumnPass>> update = std::nullopt) {
  for (FixLayout layout : kAllLayouts)
    check<T>(mask, layout, by_columns(mask.radius(), pass, outputs[layout], update));
}

// The C4 pass also serves C3in4, and the C1 combine all that is not C3in4.
template <class T>
void check_profiles(const Mask& mask, std::array<Members<FixProfilePass>, 3> passes,
                    Members<FixRowCombine> combine, Members<FixRowCombine> combine_c3in4) {
  for (FixLayout layout : {kC1, kC3, kC4}) check<T>(mask, layout, by_rows(passes[layout], combine));
  check<T>(mask, kC3in4, by_rows(passes[kC4], combine_c3in4));
}

Driver box(Members<FixBoxDriver> driver, FixDataType type) {
  return {driver.name, [=](const Region& r) {
            EXPECT_EQ(driver(r.src[0], r.src_step(), r.dst[0], r.dst.step, r.size, type, r.pixel_elements),
                      PX_OK);
          }};
}

Driver whole(Members<FixImageFilter> filter) {
  return {filter.name, [=](const Region& r) {
            filter(reinterpret_cast<const uint16_t*>(r.src[0]), r.src_step(),
                   reinterpret_cast<uint16_t*>(r.dst[0]), r.dst.step, r.size.width, r.size.height);
          }};
}

TEST(Masks, Box) {
  for (const auto& [mask, driver] :
       {std::pair{kBox3, MEMBERS(fix_box3x3_driver)}, {kBox5, MEMBERS(fix_box5x5_driver)}}) {
    for (FixLayout layout : {kC1, kC3, kC3in4}) {
      check<uint8_t>(mask, layout, box(driver, FIX_TYPE_U8));
      check<int16_t>(mask, layout, box(driver, FIX_TYPE_S16));
      check<float>(mask, layout, box(driver, FIX_TYPE_F32));
    }
  }
}

TEST(Masks, Gauss) {
  check_layouts<uint8_t>(kGauss3, MEMBERS(fix_colsum121_u8), LAYOUTS(fix_gauss3x3_out_u8));
  check_layouts<int16_t>(kGauss3, MEMBERS(fix_colsum121_s16), LAYOUTS(fix_gauss3x3_out_s16));
  check_layouts<float>(kGauss3, MEMBERS(fix_colsum121_f32), LAYOUTS(fix_gauss3x3_out_f32));
  check_profiles<uint8_t>(
      kGauss5,
      {MEMBERS(fix_gauss5x5_rows_u8c1), MEMBERS(fix_gauss5x5_rows_u8c3), MEMBERS(fix_gauss5x5_rows_u8c4)},
      MEMBERS(fix_gauss5x5_sum_u8c1), MEMBERS(fix_gauss5x5_sum_u8c3in4));
  check_profiles<int16_t>(
      kGauss5,
      {MEMBERS(fix_gauss5x5_rows_s16c1), MEMBERS(fix_gauss5x5_rows_s16c3), MEMBERS(fix_gauss5x5_rows_s16c4)},
      MEMBERS(fix_gauss5x5_sum_s16c1), MEMBERS(fix_gauss5x5_sum_s16c3in4));
  check_profiles<float>(
      kGauss5,
      {MEMBERS(fix_gauss5x5_rows_f32c1), MEMBERS(fix_gauss5x5_rows_f32c3), MEMBERS(fix_gauss5x5_rows_f32c4)},
      MEMBERS(fix_gauss5x5_sum_f32c1), MEMBERS(fix_gauss5x5_sum_f32c3in4));
}

TEST(Masks, HighPassAndSharpen) {
  const Mask high3 = centre_less_neighbours(3, 8), high5 = centre_less_neighbours(5, 24),
             sharpen = centre_less_neighbours(3, 16, 8);
  check_layouts<uint8_t>(high3, MEMBERS(fix_colsum3_u8), LAYOUTS(fix_hipass3x3_out_u8));
  check_layouts<int16_t>(high3, MEMBERS(fix_colsum3_s16), LAYOUTS(fix_hipass3x3_out_s16));
  check_layouts<float>(high3, MEMBERS(fix_colsum3_f32), LAYOUTS(fix_hipass3x3_out_f32));
  check<uint8_t, int16_t>(high3, kC1,
                          by_columns(1, MEMBERS(fix_colsum3_u8), MEMBERS(fix_hipass3x3_u8_to_s16)));
  check<int8_t, int16_t>(high3, kC1,
                         by_columns(1, MEMBERS(fix_colsum3_s8), MEMBERS(fix_hipass3x3_s8_to_s16)));

  check_layouts<uint8_t>(high5, MEMBERS(fix_box5x5_colsum_init_u8), LAYOUTS(fix_hipass5x5_out_u8),
                         MEMBERS(fix_box5x5_colsum_update_u8));
  check_layouts<int16_t>(high5, MEMBERS(fix_box5x5_colsum_init_s16), LAYOUTS(fix_hipass5x5_out_s16),
                         MEMBERS(fix_box5x5_colsum_update_s16));
  check_layouts<float>(high5, MEMBERS(fix_box5x5_colsum_init_f32), LAYOUTS(fix_hipass5x5_out_f32),
                       MEMBERS(fix_box5x5_colsum_update_f32));

  check_layouts<uint8_t>(sharpen, MEMBERS(fix_colsum3_u8), LAYOUTS(fix_sharpen3x3_out_u8));
  check_layouts<int16_t>(sharpen, MEMBERS(fix_colsum3_s16), LAYOUTS(fix_sharpen3x3_out_s16));
  check_layouts<float>(sharpen, MEMBERS(fix_colsum3_f32), LAYOUTS(fix_sharpen3x3_out_f32));
}

TEST(Masks, WholeRegions) {
  for (FixLayout layout : kAllLayouts) {
    check<uint16_t>(kGauss3, layout, whole(LAYOUTS(fix_gauss3x3_u16)[layout]));
    check<uint16_t>(kGauss5, layout, whole(LAYOUTS(fix_gauss5x5_u16)[layout]));
  }
  check<uint16_t>(kBox3, kC1, whole(MEMBERS(fix_box3x3_u16c1)));
  check<uint16_t>(kBox3, kC3, whole(MEMBERS(fix_box3x3_u16c3)));
  check<uint16_t>(kBox3, kC3in4, whole(MEMBERS(fix_box3x3_u16c3in4)));
  check<uint16_t>(kBox5, kC1, whole(MEMBERS(fix_box5x5_u16c1)));
  check<uint16_t>(kBox5, kC3, whole(MEMBERS(fix_box5x5_u16c3)));
  check<uint16_t>(kBox5, kC3in4, whole(MEMBERS(fix_box5x5_u16c3in4)));
}

using Pass = Members<FixColumnPass>;
using Outputs = std::array<Members<FixRowOutput>, 4>;

template <class T>
void check_edges(Pass sum, Pass sum121, Pass diff, Outputs hdiff, Outputs hsum, Outputs hsum121) {
  check_layouts<T>(product(k111, kFirstLess), sum, hdiff);
  check_layouts<T>(product(k121, kFirstLess), sum121, hdiff);
  check_layouts<T>(product(kLastLess, k111), diff, hsum);
  check_layouts<T>(product(kLastLess, k121), diff, hsum121);
}

TEST(Masks, PrewittAndSobelInTheSourcesType) {
  check_edges<uint8_t>(MEMBERS(fix_colsum3_u8), MEMBERS(fix_colsum121_u8), MEMBERS(fix_coldiff_u8),
                       LAYOUTS(fix_edge3x3_hdiff_u8), LAYOUTS(fix_edge3x3_hsum_u8),
                       LAYOUTS(fix_edge3x3_hsum121_u8));
  check_edges<int16_t>(MEMBERS(fix_colsum3_s16), MEMBERS(fix_colsum121_s16), MEMBERS(fix_coldiff_s16),
                       LAYOUTS(fix_edge3x3_hdiff_s16), LAYOUTS(fix_edge3x3_hsum_s16),
                       LAYOUTS(fix_edge3x3_hsum121_s16));
  check_edges<float>(MEMBERS(fix_colsum3_f32), MEMBERS(fix_colsum121_f32), MEMBERS(fix_coldiff_f32),
                     LAYOUTS(fix_edge3x3_hdiff_f32), LAYOUTS(fix_edge3x3_hsum_f32),
                     LAYOUTS(fix_edge3x3_hsum121_f32));
}

// One direction of a separable mask: its weights, and its kernel for each type of source.
template <class Kind>
struct Factor {
  Weights weights;
  Members<Kind> u8, s8, f32;
};

template <class Kind>
Factor<Kind> second_step(Weights weights, Members<Kind> s16, Members<Kind> f32) {
  return {weights, s16, s16, f32};
}

template <class First, class Second, class MakeDriver>
void check_derivative(const Mask& mask, const First& first, const Second& second, MakeDriver driver) {
  check<uint8_t, int16_t>(mask, kC1, driver(first.u8, second.u8));
  check<int8_t, int16_t>(mask, kC1, driver(first.s8, second.s8));
  check<float>(mask, kC1, driver(first.f32, second.f32));
}

TEST(Masks, Derivatives3x3) {
  const Factor<FixColumnPass> scharr{kScharr, MEMBERS(fix_scharr_colpass_u8), MEMBERS(fix_scharr_colpass_s8),
                                     MEMBERS(fix_scharr_colpass_f32)},
      smooth{k121, MEMBERS(fix_colsum121_u8), MEMBERS(fix_colsum121_s8), MEMBERS(fix_colsum121_f32)},
      diff{kLastLess, MEMBERS(fix_coldiff_u8), MEMBERS(fix_coldiff_s8), MEMBERS(fix_coldiff_f32)},
      diff2{kSecond, MEMBERS(fix_coldiff2_u8), MEMBERS(fix_coldiff2_s8), MEMBERS(fix_coldiff2_f32)};
  const std::pair<Factor<FixColumnPass>, Factor<FixRowOutput>> derivatives[] = {
      {scharr,
       second_step(kLastLess, MEMBERS(fix_scharr_out_hdiff_s16c1), MEMBERS(fix_scharr_out_hdiff_f32c1))},
      {diff, second_step(kScharr, MEMBERS(fix_scharr_out_hsum_s16c1), MEMBERS(fix_scharr_out_hsum_f32c1))},
      {smooth,
       second_step(kFirstLess, MEMBERS(fix_sobel3x3_out_hdiff_s16c1), MEMBERS(fix_edge3x3_hdiff_f32c1))},
      {smooth,
       second_step(kSecond, MEMBERS(fix_sobel3x3_out_hdiff2_s16c1), MEMBERS(fix_sobel3x3_out_hdiff2_f32c1))},
      {diff2, second_step(k121, MEMBERS(fix_sobel3x3_out_hsum121_s16c1), MEMBERS(fix_edge3x3_hsum121_f32c1))},
  };
  for (const auto& [down, across] : derivatives) {
    check_derivative(product(down.weights, across.weights), down, across,
                     [](auto pass, auto output) { return by_columns(1, pass, output); });
  }
}

TEST(Masks, Sobel5x5) {
  const Weights smooth{1, 4, 6, 4, 1}, second{1, 0, -2, 0, 1};
  const std::pair<Factor<FixRowPass>, Factor<FixRowCombine>> derivatives[] = {
      {{{1, 2, 0, -2, -1},
        MEMBERS(fix_sobel5x5_rows_diff_u8),
        MEMBERS(fix_sobel5x5_rows_diff_s8),
        MEMBERS(fix_sobel5x5_rows_diff_f32)},
       second_step(smooth, MEMBERS(fix_sobel5x5_sum_smooth_s16c1), MEMBERS(fix_sobel5x5_sum_smooth_f32c1))},
      {{smooth, MEMBERS(fix_sobel5x5_rows_smooth_u8), MEMBERS(fix_sobel5x5_rows_smooth_s8),
        MEMBERS(fix_sobel5x5_rows_smooth_f32)},
       second_step({-1, -2, 0, 2, 1}, MEMBERS(fix_sobel5x5_sum_diff_s16c1),
                   MEMBERS(fix_sobel5x5_sum_diff_f32c1))},
      {{second, MEMBERS(fix_sobel5x5_rows_diff2_u8), MEMBERS(fix_sobel5x5_rows_diff2_s8),
        MEMBERS(fix_sobel5x5_rows_diff2_f32)},
       second_step(second, MEMBERS(fix_sobel5x5_sum_diff2_s16c1), MEMBERS(fix_sobel5x5_sum_diff2_f32c1))},
  };
  for (const auto& [across, down] : derivatives)
    check_derivative(product(down.weights, across.weights), across, down, by_rows<FixRowPass>);
}

TEST(Masks, Laplace) {
  const std::array from_u8{MEMBERS(fix_laplace5x5_rows_u8c1), MEMBERS(fix_laplace5x5_rows_u8c3),
                           MEMBERS(fix_laplace5x5_rows_u8c4)};
  check_profiles<uint8_t>(kLaplace, from_u8, MEMBERS(fix_laplace5x5_sum_s16_to_u8),
                          MEMBERS(fix_laplace5x5_sum_s16_to_u8c3in4));
  check_profiles<int16_t>(kLaplace,
                          {MEMBERS(fix_laplace5x5_rows_s16c1), MEMBERS(fix_laplace5x5_rows_s16c3),
                           MEMBERS(fix_laplace5x5_rows_s16c4)},
                          MEMBERS(fix_laplace5x5_sum_s32_to_s16),
                          MEMBERS(fix_laplace5x5_sum_s32_to_s16c3in4));
  check_profiles<float>(kLaplace,
                        {MEMBERS(fix_laplace5x5_f32_rows_c1), MEMBERS(fix_laplace5x5_f32_rows_c3),
                         MEMBERS(fix_laplace5x5_f32_rows_c4)},
                        MEMBERS(fix_laplace5x5_f32_sum), MEMBERS(fix_laplace5x5_f32_sum_c3in4));

  const auto to_s16 = MEMBERS(fix_laplace5x5_sum_s16_to_s16);
  for (FixLayout layout : {kC1, kC3, kC4})
    check<uint8_t, int16_t>(kLaplace, layout, by_rows(from_u8[layout], to_s16));
  check<int8_t, int16_t>(kLaplace, kC1, by_rows(MEMBERS(fix_laplace5x5_rows_s8c1), to_s16));
}

}  // namespace
}  // namespace px::test
