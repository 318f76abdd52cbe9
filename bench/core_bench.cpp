// Moves and colour conversions of a 1920 x 1080 frame.
#include <libyuv.h>

#include "support/comparison.h"
#include "support/swscale.h"

namespace px::bench {
namespace {

// Everything below binds to or points into these pictures while the program's globals are being
// built. Globals in one source file are built in the order they are written, so the pictures must
// stay above `planes`, `steps` and `kRows`.
constexpr auto kWidth = kFullHd.width, kHeight = kFullHd.height;

const Picture rgb(kFullHd, 3), rgb_out(kFullHd, 3), rgb32(kFullHd, 4), yuv422(kFullHd, 2), luma(kFullHd, 1);
// 4:2:0 keeps one sample of each chroma for every 2 x 2 pixels, so these planes are 960 x 540
// beside a 1920 x 1080 luma.
const Picture cb({kWidth / 2, kHeight / 2}, 1), cr(cb.size(), 1);
const PxPlanes3 planes{luma.data(), cb.data(), cr.data()};
const PxSteps3 steps{luma.step(), cb.step(), cr.step()};

// The lambda outlives this call, and what it captures by reference is the caller's function and
// pictures, not the parameters. Pass pictures that live as long as the program; a temporary one
// would dangle.
Work ours(decltype(px_copy_u8c3)& operation, const Picture& src, const Picture& dst) {
  return [&] { operation(src.data(), src.step(), dst.data(), dst.step(), kFullHd); };
}

Work theirs(decltype(libyuv::ARGBToRGB24)& operation, const Picture& src, const Picture& dst) {
  return [&] { operation(src.data(), src.step(), dst.data(), dst.step(), kWidth, kHeight); };
}

// Works in place, so a second run turns the frame back again. The libyuv peer writes to `rgb_out`
// instead.
Work mirror(int32_t axis) {
  return [axis] { px_mirror_u8c3_inplace(rgb.data(), rgb.step(), kFullHd, axis); };
}

void to_gray() { px_to_gray_u8c3(rgb.data(), rgb.step(), luma.data(), luma.step(), kFullHd, nullptr); }
void from_420() { px_yuv420_to_rgb_u8(&planes, &steps, rgb.data(), rgb.step(), kFullHd); }
void to_420() { px_rgb_to_yuv420_u8(rgb.data(), rgb.step(), &planes, &steps, kFullHd); }

// In libyuv, RAW is R, G, B in memory and RGB24 is B, G, R, so RAW is the match for the library's
// rgb functions.
void peer_from_420() {
  libyuv::I420ToRAW(luma.data(), luma.step(), cb.data(), cb.step(), cr.data(), cr.step(), rgb.data(),
                    rgb.step(), kWidth, kHeight);
}

void peer_to_420() {
  libyuv::RAWToI420(rgb.data(), rgb.step(), luma.data(), luma.step(), cb.data(), cb.step(), cr.data(),
                    cr.step(), kWidth, kHeight);
}

// The last number is the target in multiples of the peer's time: 1.2 allows a fifth more than the
// peer takes, 0.33 asks for a third of it.
const Comparisons kRows{
    {{"copy", ours(px_copy_u8c3, rgb, rgb_out)}, frame_memcpy(), 1.2},
    {{"mirror rows", mirror(PX_MIRROR_ROWS)}, frame_memcpy(), 1.2},
    {{"mirror columns", mirror(PX_MIRROR_COLUMNS)},
     {"libyuv RGB24Mirror", theirs(libyuv::RGB24Mirror, rgb, rgb_out)},
     1.3},
    {{"four channels to three", ours(px_copy_u8c4_to_c3, rgb32, rgb)},
     {"libyuv ARGBToRGB24", theirs(libyuv::ARGBToRGB24, rgb32, rgb)},
     1.3},
    {{"three channels into four", ours(px_copy_u8c3_to_c3in4, rgb, rgb32)},
     {"libyuv RGB24ToARGB", theirs(libyuv::RGB24ToARGB, rgb, rgb32)},
     1.6},
    {{"colour to grey", to_gray}, {"libyuv RGB24ToJ400", theirs(libyuv::RGB24ToJ400, rgb, luma)}, 1.5},
    {{"colour from 4:2:0", from_420}, {"libyuv I420ToRAW", peer_from_420}, 1.5},
    {{"colour to 4:2:0", to_420}, {"libyuv RAWToI420", peer_to_420}, 1.5},
    {{"colour from 4:2:2", ours(px_yuv422_to_bgr_u8, yuv422, rgb)},
     swscale("libswscale point", yuv422, AV_PIX_FMT_YUYV422, rgb, AV_PIX_FMT_BGR24, SWS_POINT),
     0.33},
    {{"colour to 4:2:2", ours(px_bgr_to_yuv422_u8, rgb, yuv422)},
     swscale("libswscale point", rgb, AV_PIX_FMT_BGR24, yuv422, AV_PIX_FMT_YUYV422, SWS_POINT),
     0.33},
};

}  // namespace
}  // namespace px::bench
