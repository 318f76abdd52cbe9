// The order of float operations, which changes with the layout, the place in the row, the address and the
// level.
#include "fixed_filters/box.h"
#include "fixed_filters/column_passes.h"
#include "fixed_filters/derivative3x3.h"
#include "fixed_filters/gauss.h"
#include "fixed_filters/high_pass.h"
#include "fixed_filters/laplace.h"
#include "fixed_filters/row_drivers.h"
#include "fixed_filters/sobel5x5.h"

namespace px::test {
namespace {

// An element's taps from the left or the top, and its centre sample.
struct Taps {
  float a, b, c, d, e, p;
};
using Order = float (*)(Taps);
#define ORDER(formula)                                  \
  +[](Taps t) {                                         \
    [[maybe_unused]] const auto [a, b, c, d, e, p] = t; \
    return formula;                                     \
  }

// Element i has its taps at in[i], in[i + stride] and so on.
void run(Members<FixColumnPass> kernel, const float* in, int stride, float* out, int count) {
  kernel(in, out, count, 4 * stride);
}
void run(Members<FixRowOutput> kernel, const float* in, int, float* out, int count) {
  kernel(in, out, count);
}
void run(Members<FixCentreRowOutput> kernel, const float* in, int stride, float* out, int count) {
  kernel(in + 5 * stride, in, out, count);
}
void run(Members<FixRowCombine> kernel, const float* in, int stride, float* out, int count) {
  kernel(in, in + stride, in + 2 * stride, in + 3 * stride, in + 4 * stride, out, count);
}

// A profile pass, seen through the sum of its three rows.
void run(Members<FixProfilePass> kernel, const float* in, int, float* out, int count) {
  float inner[16], centre[16];
  kernel(in, out, inner, centre, count);
  for (int i = 0; i < count; ++i) store(out + i, load<float>(out + i) + inner[i] + centre[i]);
}

struct Setup {
  int stride, count;
  int in_offset = 0, out_offset = 0;  // Bytes past a 16-byte boundary.
};

// `orders` has one for each four elements, or one for all. Level 5 has `avx_order` instead, if given.
template <class Kind>
void check(Members<Kind> kernel, Setup setup, std::vector<Order> orders, Order avx_order = nullptr) {
  Random random;
  Image<float> in({setup.count + 5 * setup.stride, 1}, 1, {.offset = setup.in_offset});
  Image<float> out({16, 1}, 1, {.offset = setup.out_offset});
  for_each_level([&] {
    for (int round = 0; round < 20; ++round) {
      in.randomize(random);
      run(kernel, in.data(), setup.stride, out.data(), setup.count);
      for (int i = 0; i < setup.count; ++i) {
        if (i % 4 == 3 && std::string_view(kernel.name).ends_with("c3in4")) continue;
        const auto tap = [&](int k) { return in.at(i + k * setup.stride); };
        const Order order =
            avx_order && px_dispatch_level == PX_LEVEL_AVX ? avx_order : orders[i / 4 % orders.size()];
        ASSERT_EQ(out.at(i), order({tap(0), tap(1), tap(2), tap(3), tap(4), tap(5)}))
            << kernel.name << ", element " << i << " of " << setup.count;
      }
    }
  });
}

TEST(FloatOrder, ColumnPasses) {
  const Order in_order = ORDER(a + 2 * b + c), ends_first = ORDER(a + c + 2 * b);
  check(MEMBERS(fix_colsum121_f32), {16, 15}, {ends_first});
  check(MEMBERS(fix_colsum121_f32), {17, 15, 8}, {ends_first});
  check(MEMBERS(fix_colsum121_f32), {17, 15}, {in_order, in_order, ends_first, ends_first});
  check(MEMBERS(fix_colsum3_f32), {16, 15}, {ORDER(a + b + c)});
  check(MEMBERS(fix_coldiff2_f32), {16, 15}, {ORDER(a + c - 2 * b)});
  check(MEMBERS(fix_scharr_colpass_f32), {16, 15}, {ORDER((a + c) * 3 + b * 10)});
  check(MEMBERS(fix_box5x5_colsum_init_f32), {16, 15}, {ORDER(a + b + c + d + e)},
        ORDER(a + b + (c + d) + e));
}

TEST(FloatOrder, SumsOfThree) {
  const Order mean = ORDER((a + b + c) * (1.0f / 9));
  check(MEMBERS(fix_box3x3_out_f32c3), {3, 15}, {mean});
  check(MEMBERS(fix_box3x3_out_f32c3in4), {4, 12},
        {ORDER((a + (b + c)) * (1.0f / 9)), mean, ORDER((a + c + b) * (1.0f / 9))}, mean);
  check(MEMBERS(fix_edge3x3_hsum_f32c4), {4, 12}, {ORDER(a + (b + c)), ORDER(a + b + c), ORDER(a + c + b)});

  const Order gauss = ORDER((a + 2 * b + c) / 16);
  check(MEMBERS(fix_gauss3x3_out_f32c1), {1, 15}, {gauss, gauss, gauss, ORDER((a + c + 2 * b) / 16)});
  check(MEMBERS(fix_gauss3x3_out_f32c4), {4, 12}, {ORDER((a + b + (b + c)) / 16)});
  check(MEMBERS(fix_edge3x3_hsum121_f32c3), {3, 6}, {ORDER(a + 2 * b + c), ORDER(a + c + 2 * b)});
}

TEST(FloatOrder, SumsOfFive) {
  const Order avx = ORDER((a + b + (c + d) + e) * 0.04f);
  check(MEMBERS(fix_box5x5_out_f32c1), {1, 7},
        {ORDER((a + e + (b + c) + d) * 0.04f), ORDER((a + b + c + d + e) * 0.04f)}, avx);
  check(MEMBERS(fix_hipass5x5_out_f32c3), {3, 15},
        {ORDER(25 * p - (a + c + b + d + e)), ORDER(25 * p - (a + b + c + d + e)),
         ORDER(25 * p - (a + c + b + e + d)), ORDER(25 * p - (a + b + c + e + d))});
  check(MEMBERS(fix_box5x5_out_f32c3in4), {4, 4}, {ORDER((a + b + c + d + e) * 0.04f)}, avx);
  check(MEMBERS(fix_gauss5x5_sum_f32c1), {16, 15}, {ORDER((a + b + c + d + e) * (1.0f / 571))});
  check(MEMBERS(fix_laplace5x5_f32_sum), {16, 15}, {ORDER(a + b + c + d + e)});
}

TEST(FloatOrder, Level5AlsoHasThe128BitKernels) {
  auto sums = MEMBERS(fix_box5x5_colsum_init_f32);
  sums.levels[PX_LEVEL_AVX] = lv5::fix_box5x5_colsum_init_f32;
  check(sums, {16, 15}, {ORDER(a + b + c + d + e)});
}

TEST(FloatOrder, HighPassAndSharpen) {
  const Order one_by_one = ORDER(9 * p - a - b - c), left_pair = ORDER(9 * p - (a + b) - c),
              all = ORDER(9 * p - (a + b + c));
  check(MEMBERS(fix_hipass3x3_out_f32c1), {1, 15}, {one_by_one});
  check(MEMBERS(fix_hipass3x3_out_f32c3), {3, 15}, {left_pair, one_by_one, all, one_by_one});
  check(MEMBERS(fix_hipass3x3_out_f32c3), {3, 3}, {one_by_one});
  check(MEMBERS(fix_hipass3x3_out_f32c3in4), {4, 12}, {ORDER(9 * p - a - (b + c)), left_pair, all});
  const Order sharpened = ORDER((17 * p - (a + b + c)) / 8);
  check(MEMBERS(fix_sharpen3x3_out_f32c4), {4, 12},
        {ORDER((17 * p - (a + (b + c))) / 8), sharpened, sharpened});
}

TEST(FloatOrder, Sobel5x5) {
  const Order ends = ORDER(4 * (b + d) + 6 * c + (a + e)), mids = ORDER(6 * c + (a + e) + 4 * (b + d)),
              centre = ORDER(4 * (b + d) + (a + e) + 6 * c);
  const auto pass = MEMBERS(fix_sobel5x5_rows_smooth_f32);
  for (int offset : {0, 12}) check(pass, {1, 15, offset}, {mids, mids, mids, ends});
  for (int offset : {4, 1}) check(pass, {1, 15, offset}, {ends});
  check(pass, {1, 15, 8}, {ends, centre, ends, ends});
  check(MEMBERS(fix_sobel5x5_sum_smooth_f32c1), {16, 15}, {ends, ends, ends, mids});
  check(MEMBERS(fix_sobel5x5_sum_smooth_f32c1), {16, 15, 0, 4}, {mids});
  check(MEMBERS(fix_sobel5x5_sum_diff_f32c1), {16, 15}, {ORDER(2 * (d - b) + (e - a))});
}

TEST(FloatOrder, Profiles) {
  check(MEMBERS(fix_gauss5x5_rows_f32c1), {1, 15},
        {ORDER((2 * (a + e) + 7 * (b + d) + 12 * c) + (7 * (a + e) + 31 * (b + d) + 52 * c) +
               (12 * (a + e) + 52 * (b + d) + 127 * c))});
  check(MEMBERS(fix_laplace5x5_f32_rows_c3), {3, 15},
        {ORDER((-(a + e) - 3 * (b + d) - 4 * c) + (-3 * (a + e) + 6 * c) +
               (-4 * (a + e) + 6 * (b + d) + (8 * c + 12 * c)))});
  check(MEMBERS(fix_laplace5x5_f32_rows_c4), {4, 12},
        {ORDER((-(a + e) - 3 * (b + d) - c - 3 * c) + (-3 * (a + e) + 6 * c) +
               (-4 * (a + e) + 6 * (b + d) + 20 * c))});
}

// 2^24 + 1 is not a float, so a running sum that has held 2^24 has lost the ones that were added to it.
TEST(FloatOrder, RunningSumsCarryTheirRounding) {
  constexpr float kLarge = 1 << 24;
  for_each_level([&] {
    const float rows[] = {kLarge, 0, 0, 0, 1, 0.5f};
    float sums[4];
    PX_AT_LEVEL(fix_box5x5_colsum_init_f32)(rows, sums, 1, sizeof(float));
    PX_AT_LEVEL(fix_box5x5_colsum_update_f32)(rows, sums, 1, sizeof(float));
    EXPECT_EQ(sums[0], 0.5f);

    std::vector<float> columns(28, 1), centres(12), dst(12);
    columns[0] = kLarge;
    PX_AT_LEVEL(fix_hipass5x5_out_f32c4)(centres.data(), columns.data(), dst.data(), 12);
    EXPECT_EQ(dst, (std::vector<float>{-kLarge, -5, -5, -5, -1, -5, -5, -5, -1, -5, -5, -5}));
    PX_AT_LEVEL(fix_box5x5_out_f32c3in4)(columns.data(), dst.data(), 12);
    EXPECT_EQ(dst[8], px_dispatch_level == PX_LEVEL_AVX ? 0.19999998807907104f : 0.04f);
  });
}

}  // namespace
}  // namespace px::test
