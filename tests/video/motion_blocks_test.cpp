/*
 * Compares the motion block denoiser with a per-pixel model over random sizes, layouts and
 * parameters. The model first decides for each block whether it moves and how its history weight
 * changes, then derives each pixel from that: moving blocks are smoothed within the current frame,
 * still ones are blended with the previous frame. Blocks are stored row by row, and the same index
 * serves the moving flags and the weights before and after the call.
 */
#include "video/clip.h"

namespace px::test {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr DnMotionBlockParams kDefaults{16, 0, 8, 4, 4, 128, 16, 12, 6, 192};

// Averages the neighbours that differ from the centre by less than the threshold, then mixes that
// mean with the centre in 256ths. With a centre of 100, eight neighbours of 109, a threshold of 16
// and an own weight of 192, the mean is 108 and the result (100 * 192 + 108 * 64 + 128) / 256 =
// 102.
int smoothed(const Plane& plane, int x, int y, int own_weight, int threshold) {
  const int centre = plane.at(x, y);
  int sum = 0, count = 0;
  for (int i = 0; i < 9; ++i) {
    const int value = plane.at(std::clamp(x + i % 3 - 1, 0, plane.size().width - 1),
                               std::clamp(y + i / 3 - 1, 0, plane.size().height - 1));
    if (std::abs(value - centre) >= threshold) continue;
    sum += value;
    ++count;
  }
  // At threshold 0 even the centre is rejected, so nothing is left to average.
  if (count == 0) return centre;
  return (centre * own_weight + (sum + count / 2) / count * (256 - own_weight) + 128) / 256;
}

bool moves(const Clip& clip, int left, int top, const DnMotionBlockParams& params) {
  int changed = 0;
  for (int i = 0; i < params.block_width * params.block_height; ++i) {
    // A block reaching past the image repeats the last column or row, so a changed pixel there
    // counts several times. In an image 5 wide with blocks of 4, column 4 counts four times per
    // row.
    const int x = std::min(left + i % params.block_width, clip.current.size().width - 1);
    const int y = std::min(top + i / params.block_width, clip.current.size().height - 1);
    changed += std::abs(clip.current.at(x, y) - clip.previous.at(x, y)) > params.diff_threshold;
  }
  // Both comparisons are strict: a block with exactly motion_count changed pixels is still.
  return changed > params.motion_count;
}

TEST(MotionBlocks, HandsOutItsDefaults) {
  for_each_level([] {
    DnMotionBlockParams params{};
    EXPECT_EQ(px_denoise_motion_blocks_defaults_u8(&params), PX_OK);
    EXPECT_EQ(std::memcmp(&params, &kDefaults, sizeof params), 0);
  });
}

TEST(MotionBlocks, BlendsStillBlocksAndSmoothsMovingOnes) {
  Random random;
  for (int round = 0; round < 150 && !HasFailure(); ++round) {
    SCOPED_TRACE(round);
    // Wide rows are taken in strips. In the first round the last strip is a single column.
    const bool wide = round % 30 == 0;
    const int32_t wide_row = round == 0 ? 2049 : kFrameRow;
    const PxSize size{wide ? wide_row : random.one_of({1, 2, 3, 13, 18, 41}), random.between(1, 11)};
    const bool has_previous = round % 7 != 1, has_history = random.between(0, 1), by_default = round % 4 == 0;
    const auto byte_of = [&](std::initializer_list<uint8_t> choices) { return random.one_of(choices); };
    DnMotionBlockParams params = kDefaults;
    if (!by_default && wide) {
      params.block_width = 7;  // A strip has to end between two blocks.
    } else if (!by_default) {
      // The block sides must not be 0, as the loops below step and divide by them.
      params = {byte_of({0, 14, 255}),   byte_of({0, 1, 3, 255}), byte_of({0, 128, 255}),
                byte_of({1, 3, 4, 255}), byte_of({1, 4, 5, 255}), byte_of({0, 200, 255}),
                byte_of({0, 16, 255}),   byte_of({0, 1, 9, 255}), 0,
                byte_of({0, 100, 255})};
    }
    const Clip clip(size, random, random.one_of({9, 9, 255}));
    Plane edges(size, 1, any_layout(random));
    edges.randomize(random);

    Bytes before, after, moving;
    for (int y = 0; y < size.height; y += params.block_height) {
      for (int x = 0; x < size.width; x += params.block_width) {
        const int weight = before.emplace_back(byte_of({0, 127, 128, 150, 199, 255}));
        // Without a previous frame every block counts as moving, so the model never reads
        // clip.previous for its pixels.
        moving.push_back(!has_previous || moves(clip, x, y, params));
        // A weight under 128 restarts at 128, whether the block moves or not. Otherwise motion
        // halves it and stillness adds 4 up to 200: 150 becomes 75 or 154, and 255 becomes 127 or
        // 200.
        const int updated = weight < 128 ? 128 : moving.back() ? weight / 2 : std::min(weight + 4, 200);
        after.push_back(has_previous ? updated : params.initial_weight);
      }
    }
    const auto expected = [&](int x, int y) {
      // Partial blocks count too: 13 columns in blocks of 4 make (13 - 1) / 4 + 1 = 4 per row.
      const int block =
          y / params.block_height * ((size.width - 1) / params.block_width + 1) + x / params.block_width;
      if (moving[block]) {
        const bool edge = edges.at(x, y) > params.edge_threshold;
        return smoothed(clip.current, x, y, edge ? params.edge_centre_weight : params.flat_centre_weight,
                        params.similarity_threshold);
      }
      // The blend uses the weight after its update, as the previous frame's share. At 154, a
      // current 100 and a previous 110 give (100 * 102 + 110 * 154 + 128) / 256 = 106.
      const int weight = has_history ? after[block] : params.initial_weight;
      return (clip.current.at(x, y) * (256 - weight) + clip.previous.at(x, y) * weight + 128) / 256;
    };
    expect_at_each_level(size, random, expected, [&](Plane& dst) {
      // The call updates the weights in place, so each level needs a fresh copy of the starting
      // ones.
      const Plane history(before);
      const PxStatus status =
          px_denoise_motion_blocks_u8(clip.current.data(), has_previous ? clip.previous.data() : nullptr,
                                      clip.step, edges.data(), edges.step(), size, dst.data(), dst.step(),
                                      has_history ? history.data() : nullptr, by_default ? nullptr : &params);
      EXPECT_EQ(history.samples(), has_history ? after : before);
      return status;
    });
  }
}

}  // namespace
}  // namespace px::test
