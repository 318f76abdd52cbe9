// Area averaging of a 1920 x 1080 frame, by a fractional ratio and by a whole one.
#include "support/swscale.h"

namespace px::bench {
namespace {

const Picture full(kFullHd, 3), two_thirds({1280, 720}, 3), half({960, 540}, 3);

Comparison area(std::string name, const Picture& dst, double target) {
  const Work ours = [&dst] {
    const double factor = static_cast<double>(dst.size().width) / kFullHd.width;
    px_resize_u8c3(full.data(), kFullHd, full.step(), {0, 0, kFullHd.width, kFullHd.height}, dst.data(),
                   dst.step(), dst.size(), factor, factor, PX_INTERP_AREA);
  };
  constexpr int kFlags = SWS_AREA | SWS_FULL_CHR_H_INT | SWS_FULL_CHR_H_INP;
  return {{std::move(name), ours},
          swscale("libswscale area", full, AV_PIX_FMT_BGR24, dst, AV_PIX_FMT_BGR24, kFlags),
          target};
}

const Comparisons kRows{area("resize area to 1280 x 720", two_thirds, 1.0),
                        area("resize area to 960 x 540", half, 0.1)};

}  // namespace
}  // namespace px::bench
