// Three-plane 4:2:0 to and from R, G, B pixels. The planes are read as full-range analogue YUV but written
// as BT.601 video range, and levels 0 and 1 round differently from the rest; both are meant.
#include "core/blocks.h"
#include "core/color.h"
#include "core/yuv.h"

namespace px::PX_LEVEL {
namespace {

// One vector step covers eight blocks: sixteen pixels in each of two rows, and eight bytes of each
// chroma plane.
constexpr int kVectorBlocks = 8;
constexpr bool kLowLevel = kGroup == LevelGroup::lv01;

// ---- To pixels ----

PX_INLINE void decode_blocks(const uint8_t* luma_top, const uint8_t* luma_bottom, const uint8_t* cb_row,
                             const uint8_t* cr_row, uint8_t* top, uint8_t* bottom) {
  const auto centred = [](const uint8_t* chroma) {
    return (as<I16x8>(widen_low(load_low<U8x16, kVectorBlocks>(chroma))) - kNeutralChroma) * 16;
  };
  // Factors are in units of 1/8192; the terms have one bit of fraction, which is cut off.
  const I16x8 cb = centred(cb_row), cr = centred(cr_row);
  // For a Cr of 255, 127 * 16 * 9338 >> 16 is 289, and the last shift leaves 144. Green floors its
  // two products separately before they are added.
  const Rgb<I16x8> terms{scaled(cr, 9338) >> 1, (scaled(cb, -3227) + scaled(cr, -4759)) >> 1,
                         scaled(cb, 16645) >> 1};

  const auto decode_row = [&](U8x16 luma, uint8_t* dst) {
    // Zipping a term with itself gives both pixels of a pair the same chroma. The sums are signed
    // 16-bit and are limited only by the packing: luma 200 plus 144 becomes 255.
    const auto channel = [luma](I16x8 term) {
      return pack_u8(as<I16x8>(widen_low(luma)) + zip_low(term, term),
                     as<I16x8>(widen_high(luma)) + zip_high(term, term));
    };
    store_planes(dst, {channel(terms.r), channel(terms.g), channel(terms.b)});
  };
  decode_row(load<U8x16>(luma_top), top);
  decode_row(load<U8x16>(luma_bottom), bottom);
}

// The factors here are in Q16, and green is floored once, after its products are added. With Cb
// and Cr both 129 its term is -1, where `decode_blocks` gets -2.
void decode_pixel(int32_t luma, int32_t cb, int32_t cr, uint8_t* dst) {
  cb -= kNeutralChroma;
  cr -= kNeutralChroma;
  dst[0] = to_byte(luma + ((74711 * cr) >> 16));
  dst[1] = to_byte(luma + ((-38076 * cr - 25821 * cb) >> 16));
  dst[2] = to_byte(luma + ((133169 * cb) >> 16));
}

// ---- From pixels ----

// The products take a pixel times 64, and the sum of a block times 32.
constexpr int16_t kPixelScale = 64;

// Levels 0 and 1: floored products, and a rounded result.
struct FlooredProducts {
  [[maybe_unused]] static constexpr int kFractionBits = 3;

  PX_INLINE static I16x8 dot(Rgb<I16x8> v, Rgb<int16_t> factors) {
    return scaled(v.r, factors.r) + scaled(v.g, factors.g) + scaled(v.b, factors.b);
  }
  // The bias is 16 * 8 for the video-range offset plus 4 for a half. White gives 523 + 1027 + 199
  // + 132 = 1881, and 1881 >> 3 is 235. The chroma bias is built alike: 128 * 8 + 4.
  PX_INLINE static I16x8 luma(Rgb<I16x8> pixel) { return dot(pixel, {2104, 4128, 802}) + 132; }
  PX_INLINE static I16x8 cb(Rgb<I16x8> sum) { return dot(sum, {-607, -1192, 1798}) + 1028; }
  PX_INLINE static I16x8 cr(Rgb<I16x8> sum) { return dot(sum, {1798, -1508, -291}) + 1028; }
};

// The higher levels: rounded products, and a result that is all but floored.
struct RoundedProducts {
  [[maybe_unused]] static constexpr int kFractionBits = 6;

  PX_INLINE static I16x8 term(I16x8 value, int16_t factor) {
    return mul_rounded(value, splat<I16x8>(factor));
  }
  // With six bits of fraction the offset is 16 * 64, and the 2 on top is far less than the half,
  // 32. Chroma likewise adds 128 * 64 + 2.
  PX_INLINE static I16x8 luma(Rgb<I16x8> pixel) {
    return term(pixel.r, 8422) + term(pixel.g, 16516) + term(pixel.b, 3212) + 1026;
  }
  PX_INLINE static I16x8 cb(Rgb<I16x8> sum) {
    return term(sum.b, 7193) - term(sum.r, 2425) - term(sum.g, 4768) + 8194;
  }
  PX_INLINE static I16x8 cr(Rgb<I16x8> sum) {
    return term(sum.r, 7193) - term(sum.b, 1163) - term(sum.g, 6029) + 8194;
  }
};

using Encoding = std::conditional_t<kLowLevel, FlooredProducts, RoundedProducts>;
constexpr int kFractionBits = Encoding::kFractionBits;

// Writes the luma of sixteen pixels and returns the scaled sum of each pair.
PX_INLINE Rgb<I16x8> encode_luma(const uint8_t* src, uint8_t* luma) {
  const auto [even, odd] = load_pairs<kPixelScale>(src);
  // This is why the scale can't be larger: two pixels of 255 times 64 make 32640, just within a
  // signed 16-bit lane.
  const Rgb<I16x8> sum = even + odd;
  const auto in_low_bytes = as<U8x16>(Encoding::luma(even) >> kFractionBits);
  // Shifting left puts the whole part of the odd luma in the high byte and leaves its fraction in
  // the low byte, which the blend drops. With three fraction bits, 1881 << 5 is 0xEB20, and 0xEB
  // is 235.
  const auto in_high_bytes = as<U8x16>(as<U16x8>(Encoding::luma(odd)) << (8 - kFractionBits));
  constexpr I8x16 kHighBytes = make_vector<I8x16>([](int i) { return -(i % 2); });
  store(luma, blend_bytes(kHighBytes, in_high_bytes, in_low_bytes));
  return sum;
}

PX_INLINE void encode_blocks(const uint8_t* top, const uint8_t* bottom, uint8_t* luma_top,
                             uint8_t* luma_bottom, uint8_t* cb, uint8_t* cr) {
  const Rgb<I16x8> upper = encode_luma(top, luma_top), lower = encode_luma(bottom, luma_bottom);
  // Adding the two rows could reach 65280 and overflow a signed lane, so they are averaged.
  // Nothing is lost, as each pair sum is a multiple of 64.
  const auto mean = [](I16x8 a, I16x8 b) { return as<I16x8>(average(as<U16x8>(a), as<U16x8>(b))); };
  const Rgb<I16x8> sum{mean(upper.r, lower.r), mean(upper.g, lower.g), mean(upper.b, lower.b)};
  // Packing leaves the eight Cb bytes in the lower half and the eight Cr bytes in the upper. Seen
  // as two doubles, each half can be stored to its own plane.
  const auto halves =
      as<F64x2>(pack_u8(Encoding::cb(sum) >> kFractionBits, Encoding::cr(sum) >> kFractionBits));
  store(cb, halves[0]);
  store(cr, halves[1]);
}

// The same for a pixel that is left over: writes its luma and returns its colour.
Rgb<int32_t> encode_pixel(const uint8_t* src, uint8_t* luma, int64_t x) {
  const Rgb<int32_t> pixel{src[3 * x], src[3 * x + 1], src[3 * x + 2]};
  luma[x] = bt601::luma(pixel);
  return pixel;
}

// ---- Both ways ----

PX_INLINE uint8_t* plane_row(const PxPlanes3& planes, const PxSteps3& steps, int plane, int32_t y) {
  return Rows{planes.plane[plane], steps.step[plane]}[y];
}

// Luma and pixel rows go in twos beside one chroma row: pair 3 is rows 6 and 7.
template <class Byte>
PX_INLINE RowPair<Byte> row_pair(Byte* first, int32_t step, int32_t pair) {
  const Rows rows{first, step};
  return {rows[2 * pair], rows[2 * pair + 1]};
}

// `convert` is given the size in blocks.
template <class Convert>
PxStatus checked_conversion(const PxPlanes3* planes, const PxSteps3* steps, const uint8_t* pixels,
                            PxSize size, Convert convert) {
  // `planes` has to pass this check before the next line reads through it.
  if (const PxStatus status = check_region(size, planes, pixels)) return status;
  if (!planes->plane[0] || !planes->plane[1] || !planes->plane[2] || !steps) return PX_ERR_NULL_PTR;
  // An odd last column or row is left out, not refused: 7 by 5 pixels convert as 3 by 2 blocks,
  // and the caller gets the warning afterwards.
  convert(PxSize{size.width / 2, size.height / 2});
  return (size.width | size.height) & 1 ? PX_WARN_ODD_SIZE : PX_OK;
}

}  // namespace

void cvt_yuv420_to_rgb_pair(RowPair<const uint8_t> luma, const uint8_t* cb, const uint8_t* cr,
                            RowPair<uint8_t> dst, int32_t blocks) {
  // Of 13 blocks, levels 0 and 1 give 8 to the vectors and 5 to `decode_pixel`. The higher levels
  // give all 13 to the vectors, so the loop below has nothing to do.
  const int64_t vector_blocks = kLowLevel ? blocks & ~7 : blocks;
  for_each_block<kVectorBlocks>(
      vector_blocks, [](auto*... rows) { decode_blocks(rows...); }, track<2>(luma.top), track<2>(luma.bottom),
      track<1>(cb), track<1>(cr), track<6>(dst.top), track<6>(dst.bottom));

  for (int64_t x = 2 * vector_blocks; x < 2 * blocks; ++x) {
    decode_pixel(luma.top[x], cb[x / 2], cr[x / 2], dst.top + 3 * x);
    decode_pixel(luma.bottom[x], cb[x / 2], cr[x / 2], dst.bottom + 3 * x);
  }
}

void cvt_rgb_to_yuv420_pair(RowPair<const uint8_t> src, RowPair<uint8_t> luma, uint8_t* cb, uint8_t* cr,
                            int32_t blocks) {
  // The cut is at four blocks, half a vector, at every level: 15 blocks split into 12 and 3.
  // Moving it would change results, since left-over blocks use the `bt601` formulas with their own
  // rounding.
  const int64_t vector_blocks = blocks & ~3;
  for_each_block<kVectorBlocks>(
      vector_blocks, [](auto*... rows) { encode_blocks(rows...); }, track<6>(src.top), track<6>(src.bottom),
      track<2>(luma.top), track<2>(luma.bottom), track<1>(cb), track<1>(cr));

  for (int64_t block = vector_blocks; block < blocks; ++block) {
    Rgb<int32_t> sum{};
    for (int64_t x = 2 * block; x < 2 * block + 2; ++x) {
      sum = sum + encode_pixel(src.top, luma.top, x) + encode_pixel(src.bottom, luma.bottom, x);
    }
    // Each set of chroma factors adds up to 0, so a grey block gives exactly 128. The offset also
    // keeps the dividend positive, so the division rounds down.
    cb[block] = bt601::chroma<4>(sum, bt601::kCb);
    cr[block] = bt601::chroma<4>(sum, bt601::kCr);
  }
}

void cvt_yuv420_to_rgb_loop(const PxPlanes3& src, const PxSteps3& src_steps, uint8_t* dst, int32_t dst_step,
                            PxSize blocks) {
  for (int32_t y = 0; y < blocks.height; ++y) {
    cvt_yuv420_to_rgb_pair(row_pair<const uint8_t>(src.plane[0], src_steps.step[0], y),
                           plane_row(src, src_steps, 1, y), plane_row(src, src_steps, 2, y),
                           row_pair(dst, dst_step, y), blocks.width);
  }
}

void cvt_rgb_to_yuv420_loop(const uint8_t* src, int32_t src_step, const PxPlanes3& dst,
                            const PxSteps3& dst_steps, PxSize blocks) {
  for (int32_t y = 0; y < blocks.height; ++y) {
    cvt_rgb_to_yuv420_pair(row_pair(src, src_step, y), row_pair(dst.plane[0], dst_steps.step[0], y),
                           plane_row(dst, dst_steps, 1, y), plane_row(dst, dst_steps, 2, y), blocks.width);
  }
}

PxStatus yuv420_to_rgb_u8(const PxPlanes3* src, const PxSteps3* src_steps, uint8_t* dst, int32_t dst_step,
                          PxSize size) {
  // The lambda runs only once the checks have passed, which is what allows it to dereference both
  // pointers.
  return checked_conversion(src, src_steps, dst, size, [&](PxSize blocks) {
    cvt_yuv420_to_rgb_loop(*src, *src_steps, dst, dst_step, blocks);
  });
}

PxStatus rgb_to_yuv420_u8(const uint8_t* src, int32_t src_step, const PxPlanes3* dst,
                          const PxSteps3* dst_steps, PxSize size) {
  return checked_conversion(dst, dst_steps, src, size, [&](PxSize blocks) {
    cvt_rgb_to_yuv420_loop(src, src_step, *dst, *dst_steps, blocks);
  });
}

}  // namespace px::PX_LEVEL
