// Enlarging 960 x 540 to 1920 x 1080 with each interpolation.
#include <algorithm>

#include "resize/tables/kernel_tables.h"
#include "support/swscale.h"

namespace px::bench {
namespace {

constexpr PxSize kHalf{kFullHd.width / 2, kFullHd.height / 2};
const Picture small(kHalf, 3), large(kFullHd, 3);

Comparison enlarge(const std::string& name, PxInterpolation kind, int peer_kind, double target) {
  const Work ours = [kind] {
    px_resize_u8c3(small.data(), kHalf, small.step(), {0, 0, kHalf.width, kHalf.height}, large.data(),
                   large.step(), kFullHd, 2, 2, kind);
  };
  // Without these flags libswscale may handle chroma at half the horizontal resolution, which
  // would give it less work than ours.
  const int flags = peer_kind | SWS_FULL_CHR_H_INT | SWS_FULL_CHR_H_INP;
  return {{"resize " + name, ours},
          swscale("libswscale " + name, small, AV_PIX_FMT_BGR24, large, AV_PIX_FMT_BGR24, flags),
          target};
}

// The same enlargement for bare kernels, with every tap inside the picture. A kernel reads as many of the
// weights as it needs; their values make no difference to its time.
class KernelTables {
 public:
  // Six weights for each output column, shared by both axes, as there are fewer rows than columns.
  KernelTables() : weights_(6 * kFullHd.width, 0.25f), buffers_(6 * kRowValues) {
    // Halves the output position and keeps room for two taps before it and three after. Output row
    // 1079 gives 539, held to 536, so six taps read source rows 534 to 539.
    const auto base = [](int i, int extent) { return std::clamp(i / 2, 2, extent - 4); };
    // Rows become byte offsets by the step, columns by three bytes a pixel.
    for (int y = 0; y < kFullHd.height; ++y) rows_.push_back(base(y, kHalf.height) * small.step());
    for (int x = 0; x < kFullHd.width; ++x) columns_.push_back(base(x, kHalf.width) * 3);
  }

  template <int Taps, class Kernel, class... Edges>
  void run(Kernel* kernel, Edges... edges) const {
    // Expands to one row buffer pointer for each tap: with four taps, at 0, 5760, 11520 and 17280
    // floats.
    [&]<int... Tap>(std::integer_sequence<int, Tap...>) {
      kernel(small.data(), large.data(), small.step(), large.step(), kFullHd.width, kFullHd.height,
             rows_.data(), columns_.data(), weights_.data(), weights_.data(),
             buffers_.get() + Tap * kRowValues..., edges..., 3, 3);
    }
    (std::make_integer_sequence<int, Taps>());
  }

 private:
  static constexpr int kRowValues = 3 * kFullHd.width;
  std::vector<int32_t> rows_, columns_;
  std::vector<float> weights_;
  AlignedBlock<float> buffers_;
};

// Must follow small, whose step its constructor reads: within a file, such objects are built in
// order.
const KernelTables tables;

// Looked up inside the timed work, because main picks the dispatch level only after kRows is
// built.
const RszKernelTables& kernels() { return *std::array{PX_LEVEL_SLOTS(&rsz_kernels)}[px_dispatch_level]; }

const Comparisons kRows{
    enlarge("nearest", PX_INTERP_NEAREST, SWS_POINT, 0.2),
    enlarge("bilinear", PX_INTERP_LINEAR, SWS_BILINEAR, 0.25),
    enlarge("cubic", PX_INTERP_CUBIC, SWS_BICUBIC, 0.25),
    enlarge("Lanczos-3", PX_INTERP_LANCZOS, SWS_LANCZOS, 0.3),
    {{"resize four-tap kernel", [] { tables.run<4>(kernels().weighted4.weighted.cn.u8); }},
     {"our cubic kernel", [] { tables.run<4>(kernels().sixtap.cubic.cn.u8); }},
     1.2},
    {{"resize six-tap kernel", [] { tables.run<6>(kernels().sixtap.weighted.cn.u8); }},
     {"our Lanczos-3 kernel",
      [] { tables.run<6>(kernels().sixtap.lanczos.cn.u8, 0, 0, kHalf.width, kHalf.height, 1); }},
     1.2},
};

}  // namespace
}  // namespace px::bench
