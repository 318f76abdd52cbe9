// The motion-block denoiser: a still block is blended with the previous frame, a moving one is smoothed.
//
// Blocks are narrower than a vector, so their verdicts are spread over a strip's columns and the strip is
// then filtered row by row.
#include "video/motion_blocks.h"

#include "video/rectangle.h"
#include "video/samples.h"

namespace px::PX_LEVEL {
namespace {

constexpr DnMotionBlockParams kDefaults{.diff_threshold = 16,
                                        .motion_count = 0,
                                        .edge_threshold = 8,
                                        .block_width = 4,
                                        .block_height = 4,
                                        .edge_centre_weight = 128,
                                        .flat_centre_weight = 16,
                                        .similarity_threshold = 12,
                                        .reserved = 6,
                                        .initial_weight = 192};

constexpr int32_t kStripColumns = 2048;

struct Planes {
  Rows<const uint8_t> current, previous, edges;
  Rows<uint8_t> dst;
  PxSize size;
};

// The verdict on the block that each column of a strip belongs to. A block cut off by the plane is spread
// whole, for which there is room.
struct Verdicts {
  uint8_t moving[kStripColumns];  // All ones or 0.
  uint8_t previous_weight[kStripColumns];
};

// A block that keeps moving alternates between 64 and 128; it uses neither until it comes to rest.
uint8_t next_history_weight(uint8_t weight, bool moving) {
  constexpr int kRestart = 128, kGrowth = 4, kCeiling = 200;
  if (weight < kRestart) return kRestart;
  return static_cast<uint8_t>(moving ? weight / 2 : min(weight + kGrowth, kCeiling));
}

// For each column, how many pixels changed. A block cut off by the plane repeats its last row and column.
void count_changes(const Planes& planes, PxRect strip, const DnMotionBlockParams& params, uint8_t* counts) {
  const auto current = rows_from(planes.current, strip.x, strip.y);
  const auto previous = rows_from(planes.previous, strip.x, strip.y);
  const U8x16 threshold = splat<U8x16>(params.diff_threshold);
  map_row(counts, strip.width, [=, rows = params.block_height](auto at) {
    U8x16 changed{};
    for (int row = 0; row < rows; ++row) {
      const int y = min(row, strip.height - 1);
      changed -= as<U8x16>(abs_difference(at(current[y]), at(previous[y])) > threshold);
    }
    return changed;
  });
  std::memset(counts + strip.width, counts[strip.width - 1],
              round_up(strip.width, params.block_width) - strip.width);
}

PX_INLINE void judge_blocks(const uint8_t* counts, int columns, int block_width, DnMotionBlockParams params,
                            uint8_t* history, Verdicts& verdicts) {
  for (int x = 0; x < columns; x += block_width) {
    int changed = 0;
#pragma GCC unroll 4
    for (int i = 0; i < block_width; ++i) changed += counts[x + i];
    const bool moving = changed > params.motion_count;
    uint8_t weight = params.initial_weight;
    if (history) {
      weight = next_history_weight(*history, moving);
      *history++ = weight;
    }
    std::memset(verdicts.moving + x, -int{moving}, block_width);
    std::memset(verdicts.previous_weight + x, weight, block_width);
  }
}

void classify(const Planes& planes, PxRect strip, const DnMotionBlockParams& params, uint8_t* history,
              Verdicts& verdicts) {
  uint8_t counts[kStripColumns];
  count_changes(planes, strip, params, counts);
  // With a constant width, a block takes a few instructions instead of two calls.
  if (params.block_width == kDefaults.block_width) {
    judge_blocks(counts, strip.width, kDefaults.block_width, params, history, verdicts);
  } else {
    judge_blocks(counts, strip.width, params.block_width, params, history, verdicts);
  }
}

// For the mean of a pixel and 0 to 8 of its neighbours.
constexpr uint16_t kReciprocals[] = {mean_reciprocal(1), mean_reciprocal(2), mean_reciprocal(3),
                                     mean_reciprocal(4), mean_reciprocal(5), mean_reciprocal(6),
                                     mean_reciprocal(7), mean_reciprocal(8), mean_reciprocal(9)};

PX_INLINE U16x8 rounded_mean(U16x8 sum, U16x8 reciprocal) {
  return as<U16x8>(mul_rounded(as<I16x8>(sum), as<I16x8>(reciprocal)));
}

PX_INLINE U16x8 blend(U16x8 first, U16x8 second, U16x8 first_weight) {
  return (first * first_weight + second * (kFullWeight - first_weight) + kFullWeight / 2) >> kWeightBits;
}

// Filters `count` pixels from (x, y), whose verdicts start at `column`. Either all have both horizontal
// neighbours or there is only one.
void filter_span(const Planes& planes, int32_t x, int32_t y, int32_t count, const DnMotionBlockParams& params,
                 const Verdicts& verdicts, int32_t column) {
  const uint8_t* centre = planes.current[y] + x;
  const ptrdiff_t down[] = {y > 0 ? -planes.current.step : 0, 0,
                            y + 1 < planes.size.height ? planes.current.step : 0};
  const ptrdiff_t across[] = {x > 0 ? -1 : 0, 0, x + 1 < planes.size.width ? 1 : 0};
  const uint8_t *previous = planes.previous[y] + x, *edges = planes.edges[y] + x;
  const uint8_t *moving_at = verdicts.moving + column, *weight_at = verdicts.previous_weight + column;
  // At a threshold of 0 no pixel joins the mean and at 1 only equal ones do: both leave the pixel as it is.
  const U8x16 tolerance = sub_saturated(splat<U8x16>(params.similarity_threshold), splat<U8x16>(1));
  const U8x16 edge_threshold = splat<U8x16>(params.edge_threshold);
  const U8x16 edge_weight = splat<U8x16>(params.edge_centre_weight);
  const U8x16 flat_weight = splat<U8x16>(params.flat_centre_weight);
  const WordTable<9> reciprocals(kReciprocals);

  const auto rule = [=](auto at) {
    const U8x16 own = at(centre);
    const auto moving = as<I8x16>(at(moving_at));
    if (top_bits(moving) == 0) return in_words(blend, at(previous), own, at(weight_at));

    SimilarSamples similar(own, tolerance);
    similar.sum += own;
    for_each_in_square([&](int dy, int dx) {
      if (dy != 0 || dx != 0) similar.offer(at(centre + down[dy + 1] + across[dx + 1]));
    });
    const U8x16 mean = in_words(rounded_mean, similar.sum, reciprocals[similar.count()]);
    const U8x16 own_weight = blend_bytes(at(edges) <= edge_threshold, flat_weight, edge_weight);
    return in_words(blend, blend_bytes(moving, own, at(previous)), blend_bytes(moving, mean, own),
                    blend_bytes(moving, own_weight, at(weight_at)));
  };
  if (count == 1) {
    planes.dst[y][x] = apply_to_sample(rule);
  } else {
    map_row(planes.dst[y] + x, count, rule);
  }
}

void filter_strip(const Planes& planes, PxRect strip, const DnMotionBlockParams& params,
                  const Verdicts& verdicts) {
  const PxBorderMask sides = border_sides(strip, planes.size);
  const PxRect inner = without_sides(strip, sides);
  for (int32_t y = strip.y; y < strip.y + strip.height; ++y) {
    const auto filter = [&](int32_t x, int32_t count) {
      filter_span(planes, x, y, count, params, verdicts, x - strip.x);
    };
    if (sides & PX_BORDER_LEFT) filter(0, 1);
    if (inner.width > 0) filter(inner.x, inner.width);
    if (sides & PX_BORDER_RIGHT) filter(planes.size.width - 1, 1);
  }
}

}  // namespace

PxStatus denoise_motion_blocks_defaults_u8(DnMotionBlockParams* params) {
  if (!params) return PX_ERR_NULL_PTR;
  *params = kDefaults;
  return PX_OK;
}

PxStatus denoise_motion_blocks_u8(const uint8_t* current, const uint8_t* previous, int32_t src_step,
                                  const uint8_t* edges, int32_t edge_step, PxSize size, uint8_t* dst,
                                  int32_t dst_step, uint8_t* history, const DnMotionBlockParams* given) {
  if (const PxStatus status = check_region(size, current, edges, dst)) return status;
  const DnMotionBlockParams params = given ? *given : kDefaults;
  if (params.block_width == 0 || params.block_height == 0) return PX_ERR_SIZE;

  // Without a previous plane every block moves, and what stands in for that plane has no effect.
  const Planes planes{{current, src_step},
                      {previous ? previous : current, src_step},
                      {edges, edge_step},
                      {dst, dst_step},
                      size};
  Verdicts verdicts;
  if (!previous) std::memset(&verdicts, 0xff, sizeof verdicts);

  const int32_t strip_width = kStripColumns / params.block_width * params.block_width;
  for (PxRect strip{}; strip.y < size.height; strip.y += strip.height) {
    strip.height = min<int32_t>(params.block_height, size.height - strip.y);
    for (strip.x = 0; strip.x < size.width; strip.x += strip.width) {
      strip.width = min(strip_width, size.width - strip.x);
      const int32_t blocks = (strip.width + params.block_width - 1) / params.block_width;
      if (previous) {
        classify(planes, strip, params, history, verdicts);
      } else if (history) {
        std::memset(history, params.initial_weight, blocks);
      }
      if (history) history += blocks;
      filter_strip(planes, strip, params, verdicts);
    }
  }
  return PX_OK;
}

}  // namespace px::PX_LEVEL
