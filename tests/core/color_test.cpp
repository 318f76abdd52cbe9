// The conversions against their fixed-point formulas, written out for one pixel, and against known colours.
#include <algorithm>
#include <array>

#include "core/shapes.h"

namespace px::test {
namespace {

using Bytes = Image<uint8_t>;
using Triple = std::array<int, 3>;

// The high half of a 16-bit product, as pmulhw gives it. The shift rounds down for negative
// products too, so high(-1, 1) is -1 and not 0.
int high(int a, int k) { return a * k >> 16; }
// The product rounded to nearest at 15 fractional bits, as pmulhrsw gives it.
int rounded(int a, int k) { return (a * k + 16384) >> 15; }
int limit(int value) { return std::clamp(value, 0, 255); }

Triple pixel_at(const Bytes& image, int x, int y) {
  return {image.at(3 * x, y), image.at(3 * x + 1, y), image.at(3 * x + 2, y)};
}

Triple operator+(Triple a, Triple b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }

// The constant is 16.5 * 65536: the offset of 16 and a half for rounding. White gives 15436824 >>
// 16 = 235.
int exact_luma(int r, int g, int b) { return (16843 * r + 33030 * g + 6423 * b + 1081344) >> 16; }

TEST(Gray, WeighsBlocksAndSinglePixelsByTheirOwnFormulas) {
  const float reversed[] = {0.114f, 0.587f, 0.299f}, too_bright[] = {0.4f, 0.4f, 0.4f};
  const float wrapping[] = {2.0f, -1.0f, 1.9f}, unconvertible[] = {NAN, 1e30f, 1.0f};
  // The expected weights are the floats times 32768, plus a half, truncated, with the low 16 bits
  // kept as unsigned. So 2.0 becomes 65536 and wraps to 0, and -1.0 becomes -32767.5, then -32767,
  // then 32769. NaN and 1e30 do not fit an integer and end as 0. A null pointer selects the
  // default weights.
  const struct {
    const float* weights;
    Triple q15;
  } cases[] = {{nullptr, {9798, 19235, 3736}},
               {reversed, {3736, 19235, 9798}},
               {too_bright, {13107, 13107, 13107}},
               {wrapping, {0, 32769, 62259}},
               {unconvertible, {0, 0, 32768}}};
  Random random;
  for_each_shape([&](PxSize size, const Layout& layout) {
    Bytes src(size, 3, layout), dst(size, 1, layout);
    src.randomize(random);
    for (const auto& weighting : cases) {
      const Triple w = weighting.q15;
      EXPECT_EQ(px_to_gray_u8c3(src.data(), src.step(), dst.data(), dst.step(), size, weighting.weights),
                PX_OK);
      EXPECT_TRUE(dst.matches([&](int x, int y) {
        const auto [a, b, c] = pixel_at(src, x, y);
        // Pixels left over after the blocks of four sum the full products and round once.
        if (x >= size.width / 4 * 4) return limit((a * w[0] + b * w[1] + c * w[2] + 16384) >> 15);
        // In a block each product loses its low 8 bits before the sum. With the default weights
        // the pixel (1, 1, 1) gives 38 + 75 + 14 = 127, where the full weight would be 128, so the
        // two formulas can differ near a rounding boundary.
        return limit((a * w[0] / 256 + b * w[1] / 256 + c * w[2] / 256 + 64) >> 7);
      }));
    }
  });
}

Triple bgr_of_422(const Bytes& src, int x, int row) {
  const int y = src.at(2 * x, row), u = src.at(x / 2 * 4 + 1, row);
  // True only for the last column of an odd width, which has a y and a u but no v of its own. It
  // borrows the v of the pair before: at width 5, x = 4 reads y at byte 8, u at 9 and v at 7.
  if (x == src.size().width / 2 * 2) {
    const int v = src.at(2 * x - 1, row);
    // The offsets of 16 and 128 are folded into the constants without a half for rounding, so
    // results round down: white as (235, 128, 128) gives 254 here, but 255 by the pair formula
    // below.
    return {(76284 * y + 132186 * u - 18140365) >> 16, (76284 * y - 53281 * v - 25690 * u + 8887730) >> 16,
            (76284 * y + 104595 * v - 14608761) >> 16};
  }
  // Luma is held in sixteenths, and the 8 is the half that rounds the final shift by 4. For y =
  // 235 it is 4078 + 8, and 4086 >> 4 is 255.
  const int luma = high((y - 16) * 128, 9535) + 8, cb = (u - 128) * 128,
            cr = (src.at(x / 2 * 4 + 3, row) - 128) * 128;
  return {(luma + high(cb, 16523)) >> 4, (luma + high(cr, -6660) + high(cb, -3211)) >> 4,
          (luma + high(cr, 13074)) >> 4};
}

// Y, Cb and Cr.
Triple yuv422_of_bgr(const Bytes& src, int x, int y) {
  const int width = src.size().width;
  const auto [b, g, r] = pixel_at(src, x, y);
  // The lone last column of an odd width has no partner to average with and no place for Cr. The 0
  // only fills the triple and is not compared.
  if (x == width / 2 * 2)
    return {exact_luma(r, g, b), 128 + ((28770 * b - 19071 * g - 9699 * r + 8192) >> 16), 0};

  const auto [sb, sg, sr] = pixel_at(src, x, y) + pixel_at(src, x ^ 1, y);
  // The block formula covers whole blocks of 32 and then at most one block of 8. Width 56
  // therefore ends it at 40 and leaves 16 pixels to this one, whose shift of 17 halves the sum of
  // two pixels.
  if (x >= width / 32 * 32 + (width & 8)) {
    return {exact_luma(r, g, b), 128 + ((28770 * sb - 9699 * sr - 19071 * sg + 16384) >> 17),
            128 + ((28770 * sr - 4653 * sb - 24117 * sg + 16384) >> 17)};
  }
  // Luma carries 7 fractional bits, and 2112 is 16 * 128 plus a half of 64. Chroma carries 6, but
  // 8200 is 128 * 64 plus 8, less than the half of 32, so it does not round to nearest.
  return {(high(r * 256, 8422) + high(g * 256, 16515) + high(b * 256, 3212) + 2112) >> 7,
          (high(32 * sb, 28770) - high(32 * sr, 9699) - high(32 * sg, 19071) + 8200) >> 6,
          (high(32 * sr, 28770) - high(32 * sg, 24117) - high(32 * sb, 4653) + 8200) >> 6};
}

TEST(Yuv422, ConvertsBothWays) {
  Random random;
  for_each_shape([&](PxSize size, const Layout& layout) {
    const PxStatus status = size.width < 2 ? PX_ERR_SIZE : PX_OK;
    Bytes packed(size, 2, layout), bgr(size, 3, layout);
    packed.randomize(random);
    ASSERT_EQ(px_yuv422_to_bgr_u8(packed.data(), packed.step(), bgr.data(), bgr.step(), size), status);
    // Leaves this shape only. A width below 2 has no pair, so there is no conversion to compare.
    if (status != PX_OK) return;
    EXPECT_TRUE(bgr.matches([&](int i, int y) { return limit(bgr_of_422(packed, i / 3, y)[i % 3]); }));

    bgr.randomize(random);
    ASSERT_EQ(px_bgr_to_yuv422_u8(bgr.data(), bgr.step(), packed.data(), packed.step(), size), PX_OK);
    // The bytes run Y, Cb, Y, Cr: even ones take luma, and odd ones take Cb or Cr by the parity of
    // their pixel.
    EXPECT_TRUE(packed.matches(
        [&](int i, int y) { return yuv422_of_bgr(bgr, i / 2, y)[i % 2 == 0 ? 0 : 1 + i / 2 % 2]; }));
  });
}

// An image with its chroma planes at half size, rounded down, so 5 x 3 gives chroma of 2 x 1. `cr`
// takes the default layout, so its step can differ from that of `cb` and a conversion that mixes
// up the steps fails. The images must stay declared before `rows` and `steps`, which are
// initialised from them.
struct Planes {
  explicit Planes(PxSize size, const Layout& layout = {})
      : luma(size, 1, layout), cb({size.width / 2, size.height / 2}, 1, layout), cr(cb.size()) {}

  PxStatus to_rgb(const Bytes& rgb) const {
    return px_yuv420_to_rgb_u8(&rows, &steps, rgb.data(), rgb.step(), rgb.size());
  }
  PxStatus from_rgb(const Bytes& rgb) const {
    return px_rgb_to_yuv420_u8(rgb.data(), rgb.step(), &rows, &steps, rgb.size());
  }
  bool covers(int x, int y) const { return x / 2 < cb.size().width && y / 2 < cb.size().height; }

  Bytes luma, cb, cr;
  PxPlanes3 rows{luma.data(), cb.data(), cr.data()};
  PxSteps3 steps{luma.step(), cb.step(), cr.step()};
};

// An odd size is only a warning: the even part is still converted, and the tests expect the last
// odd column or row to stay unwritten.
PxStatus status_of_420(PxSize size) { return size.width % 2 || size.height % 2 ? PX_WARN_ODD_SIZE : PX_OK; }

// Luma is taken at full scale, without the offset of 16 that yuv420_of_rgb adds. With neutral
// chroma y = 16 gives 16, so the two directions are not inverses.
Triple rgb_of_420(const Planes& src, int x, int row) {
  const int y = src.luma.at(x, row), u = src.cb.at(x / 2, row / 2) - 128, v = src.cr.at(x / 2, row / 2) - 128;
  // Only levels 0 and 1 have a separate formula for the chroma samples after the last block of 8.
  // Higher levels use the block formula up to the end.
  if (px_dispatch_level <= 1 && x / 2 >= src.cb.size().width / 8 * 8) {
    return {(65536 * y + 74711 * v) >> 16, (65536 * y - 38076 * v - 25821 * u) >> 16,
            (65536 * y + 133169 * u) >> 16};
  }
  return {(2 * y + high(16 * v, 9338)) >> 1, (2 * y + high(16 * u, -3227) + high(16 * v, -4759)) >> 1,
          (2 * y + high(16 * u, 16645)) >> 1};
}

// Chroma is taken from the sum of a 2 x 2 square, whose other pixels are found by flipping the low
// bit of x and y. The callers must stay in the even part, or a partner would lie outside the
// image.
Triple yuv420_of_rgb(const Bytes& src, int x, int y) {
  const auto [r, g, b] = pixel_at(src, x, y);
  const auto [sr, sg, sb] =
      pixel_at(src, x, y) + pixel_at(src, x ^ 1, y) + pixel_at(src, x, y ^ 1) + pixel_at(src, x ^ 1, y ^ 1);
  if (x >= src.size().width / 8 * 8) {
    return {exact_luma(r, g, b), 128 + ((28770 * sb - 9699 * sr - 19071 * sg + 32768) >> 18),
            128 + ((28770 * sr - 4653 * sb - 24117 * sg + 32768) >> 18)};
  }
  // Low levels truncate each product and keep 3 fractional bits, while the higher ones round each
  // product and keep 6. Hence the separate expectations by level.
  if (px_dispatch_level <= 1) {
    return {(high(128 * r, 1052) + high(128 * g, 2064) + high(128 * b, 401) + 132) >> 3,
            (high(32 * sr, -607) + high(32 * sg, -1192) + high(32 * sb, 1798) + 1028) >> 3,
            (high(32 * sr, 1798) + high(32 * sg, -1508) + high(32 * sb, -291) + 1028) >> 3};
  }
  return {(rounded(128 * r, 4211) + rounded(128 * g, 8258) + rounded(128 * b, 1606) + 1026) >> 6,
          (rounded(32 * sb, 7193) - rounded(32 * sr, 2425) - rounded(32 * sg, 4768) + 8194) >> 6,
          (rounded(32 * sr, 7193) - rounded(32 * sb, 1163) - rounded(32 * sg, 6029) + 8194) >> 6};
}

TEST(Yuv420, ConvertsTheEvenPartToPixels) {
  Random random;
  for_each_shape([&](PxSize size, const Layout& layout) {
    Planes src(size, layout);
    for (Bytes* plane : {&src.luma, &src.cb, &src.cr}) plane->randomize(random);
    const Bytes rgb(size, 3, layout);
    EXPECT_EQ(src.to_rgb(rgb), status_of_420(size));
    EXPECT_TRUE(rgb.matches([&](int i, int y) {
      return src.covers(i / 3, y) ? limit(rgb_of_420(src, i / 3, y)[i % 3]) : Bytes::unwritten_sample();
    }));
  });
}

TEST(Yuv420, ConvertsTheEvenPartToPlanes) {
  Random random;
  for_each_shape([&](PxSize size, const Layout& layout) {
    Bytes rgb(size, 3, layout);
    rgb.randomize(random);
    const Planes dst(size, layout);
    EXPECT_EQ(dst.from_rgb(rgb), status_of_420(size));
    EXPECT_TRUE(dst.luma.matches([&](int x, int y) {
      return dst.covers(x, y) ? yuv420_of_rgb(rgb, x, y)[0] : Bytes::unwritten_sample();
    }));
    EXPECT_TRUE(dst.cb.matches([&](int x, int y) { return yuv420_of_rgb(rgb, 2 * x, 2 * y)[1]; }));
    EXPECT_TRUE(dst.cr.matches([&](int x, int y) { return yuv420_of_rgb(rgb, 2 * x, 2 * y)[2]; }));
  });
}

TEST(Yuv420, GivesTheKnownValuesOfPureColours) {
  // Red shows why there are three columns. Low levels give (523 + 132) >> 3 = 81, higher ones
  // (4195 + 1026) >> 6 = 81, and the exact formula for left-over pixels gives 5376309 >> 16 = 82.
  const struct {
    Triple rgb, low_levels, high_levels, left_over;
  } cases[] = {
      {{0, 0, 0}, {16, 128, 128}, {16, 128, 128}, {16, 128, 128}},
      {{255, 255, 255}, {235, 128, 128}, {235, 128, 128}, {235, 128, 128}},
      {{255, 0, 0}, {81, 90, 240}, {81, 90, 239}, {82, 90, 240}},
      {{0, 255, 0}, {144, 54, 34}, {144, 53, 34}, {145, 53, 34}},
      {{0, 0, 255}, {41, 240, 110}, {41, 239, 109}, {41, 240, 110}},
  };
  for_each_level([&] {
    for (const auto& color : cases) {
      // Width 18 is two blocks of 8 and one more pair, so chroma column 7 comes from a block and
      // column 8 from the left-over formula.
      Bytes rgb({18, 2}, 3);
      rgb.fill([&](int i, int) { return color.rgb[i % 3]; });
      const Planes dst(rgb.size());
      dst.from_rgb(rgb);
      const auto block = [&](int x) { return Triple{dst.luma.at(2 * x), dst.cb.at(x), dst.cr.at(x)}; };
      EXPECT_EQ(block(7), px_dispatch_level <= 1 ? color.low_levels : color.high_levels);
      EXPECT_EQ(block(8), color.left_over);
    }
  });
}

TEST(Yuv420, ChecksPlanesAndStepsAfterTheSize) {
  for_each_level([] {
    Planes planes({2, 2});
    const Bytes rgb({2, 2}, 3);
    // The order is the plane list, then the size, then the steps and the single planes. A null
    // list wins over width 0, but width 0 wins over null steps.
    EXPECT_EQ(px_yuv420_to_rgb_u8(nullptr, &planes.steps, rgb.data(), 6, {0, 2}), PX_ERR_NULL_PTR);
    EXPECT_EQ(px_yuv420_to_rgb_u8(&planes.rows, nullptr, rgb.data(), 6, {0, 2}), PX_ERR_SIZE);
    EXPECT_EQ(px_yuv420_to_rgb_u8(&planes.rows, nullptr, rgb.data(), 6, {2, 2}), PX_ERR_NULL_PTR);
    // from_rgb passes this same member, so it meets the missing third plane as well.
    planes.rows.plane[2] = nullptr;
    EXPECT_EQ(px_rgb_to_yuv420_u8(rgb.data(), 6, &planes.rows, &planes.steps, {0, 2}), PX_ERR_SIZE);
    EXPECT_EQ(planes.from_rgb(rgb), PX_ERR_NULL_PTR);
    EXPECT_TRUE(rgb.unwritten() && planes.luma.unwritten());
  });
}

}  // namespace
}  // namespace px::test
