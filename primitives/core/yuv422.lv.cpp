// Packed 4:2:2 (Y0 Cb Y1 Cr) to and from B, G, R pixels, in BT.601 video range.
#include "core/blocks.h"
#include "core/color.h"
#include "core/yuv.h"

namespace px::PX_LEVEL {
namespace {

// ---- To pixels ----

// Sixteen pixels. Factors are in units of 1/8192, and the terms carry four bits of fraction.
PX_INLINE void decode_block(const uint8_t* src, uint8_t* dst) {
  const Bytes<2> packed = load_bytes<2>(src);
  const U8x16 chroma = pack_u8(odd_bytes(packed[0]), odd_bytes(packed[1]));
  const I16x8 cb = (even_bytes(chroma) - kNeutralChroma) * 128;
  const I16x8 cr = (odd_bytes(chroma) - kNeutralChroma) * 128;

  const auto rounded_luma = [](U8x16 pixels) { return scaled((even_bytes(pixels) - 16) * 128, 9535) + 8; };
  const I16x8 low = rounded_luma(packed[0]), high = rounded_luma(packed[1]);
  const auto channel = [&](I16x8 term) {
    return pack_u8((low + zip_low(term, term)) >> 4, (high + zip_high(term, term)) >> 4);
  };
  store_planes(dst, {channel(scaled(cb, 16523)), channel(scaled(cr, -6660) + scaled(cb, -3211)),
                     channel(scaled(cr, 13074))});
}

// The last pixel of an odd row has no Cr and borrows that of the pair before it.
void decode_odd_pixel(const uint8_t* src, uint8_t* dst) {
  const int32_t luma = 76284 * src[0], cb = src[1], cr = src[-1];
  dst[0] = to_byte((luma + 132186 * cb - 18140365) >> 16);
  dst[1] = to_byte((luma - 53281 * cr - 25690 * cb + 8887730) >> 16);
  dst[2] = to_byte((luma + 104595 * cr - 14608761) >> 16);
}

// ---- From pixels ----

// (value * 2^Shift * factor) >> 16, all unsigned.
template <int Shift>
PX_INLINE I16x8 term(I16x8 value, uint16_t factor) {
  return as<I16x8>(mul_high(as<U16x8>(value) << Shift, splat<U16x8>(factor)));
}

// Sixteen pixels. Luma carries seven bits of fraction and chroma six.
PX_INLINE void encode_block(const uint8_t* src, uint8_t* dst) {
  constexpr int16_t kLumaBias = 16 * 128 + 128 / 2, kChromaBias = kNeutralChroma * 64 + 64 / 8;
  const auto luma = [](Rgb<I16x8> p) {
    return (term<8>(p.r, 8422) + term<8>(p.g, 16515) + term<8>(p.b, 3212) + kLumaBias) >> 7;
  };

  const auto from_bgr = [](Rgb<I16x8> bytes) { return Rgb<I16x8>{bytes.b, bytes.g, bytes.r}; };
  const PixelPairs pairs = load_pairs<1>(src);
  const Rgb<I16x8> left = from_bgr(pairs.even), right = from_bgr(pairs.odd);
  const Rgb<I16x8> sum = left + right;
  const I16x8 cb = (term<5>(sum.b, 28770) - term<5>(sum.r, 9699) - term<5>(sum.g, 19071) + kChromaBias) >> 6;
  const I16x8 cr = (term<5>(sum.r, 28770) - term<5>(sum.g, 24117) - term<5>(sum.b, 4653) + kChromaBias) >> 6;

  const auto even = as<U16x8>(join_bytes(luma(left), cb));
  const auto odd = as<U16x8>(join_bytes(luma(right), cr));
  store(dst, zip_low(even, odd));
  store(dst + sizeof even, zip_high(even, odd));
}

void encode_row(const uint8_t* src, uint8_t* dst, int32_t width) {
  // Whole runs of 32 and one of 8. Never one of 16: at a width of 48, pixels 32 to 47 are left over.
  int64_t x = (width & ~31) + (width & 8);
  for_each_block<16>(
      x, [](const uint8_t* from, uint8_t* to) { encode_block(from, to); }, track<3>(src), track<2>(dst));

  const auto pixel = [src](int64_t at) {
    return Rgb<int32_t>{src[3 * at + 2], src[3 * at + 1], src[3 * at]};
  };
  for (; x + 2 <= width; x += 2) {
    const Rgb<int32_t> even = pixel(x), odd = pixel(x + 1);
    dst[2 * x] = bt601::luma(even);
    dst[2 * x + 1] = bt601::chroma<2>(even + odd, bt601::kCb);
    dst[2 * x + 2] = bt601::luma(odd);
    dst[2 * x + 3] = bt601::chroma<2>(even + odd, bt601::kCr);
  }
  if (x < width) {
    dst[2 * x] = bt601::luma(pixel(x));
    dst[2 * x + 1] = bt601::chroma<1>(pixel(x), bt601::kCb);
  }
}

PxStatus checked_conversion(ConvertRows& convert, const uint8_t* src, int32_t src_step, uint8_t* dst,
                            int32_t dst_step, PxSize size) {
  const PxStatus status = check_region({size.width / 2, size.height}, src, dst);  // At least one pair.
  if (status == PX_OK) convert(src, src_step, dst, dst_step, size);
  return status;
}

}  // namespace

void cvt_yuv422_to_bgr_rows(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                            PxSize size) {
  const int64_t paired = size.width & ~1;
  for (int32_t y = 0; y < size.height; ++y) {
    const uint8_t* const src_row = Rows{src, src_step}[y];
    uint8_t* const dst_row = Rows{dst, dst_step}[y];
    for_each_block<16>(
        paired, [](const uint8_t* from, uint8_t* to) { decode_block(from, to); }, track<2>(src_row),
        track<3>(dst_row));
    if (paired < size.width) decode_odd_pixel(src_row + 2 * paired, dst_row + 3 * paired);
  }
}

void cvt_bgr_to_yuv422_rows(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                            PxSize size) {
  for (int32_t y = 0; y < size.height; ++y)
    encode_row(Rows{src, src_step}[y], Rows{dst, dst_step}[y], size.width);
}

PxStatus yuv422_to_bgr_u8(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step, PxSize size) {
  return checked_conversion(cvt_yuv422_to_bgr_rows, src, src_step, dst, dst_step, size);
}

PxStatus bgr_to_yuv422_u8(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step, PxSize size) {
  return checked_conversion(cvt_bgr_to_yuv422_rows, src, src_step, dst, dst_step, size);
}

}  // namespace px::PX_LEVEL
