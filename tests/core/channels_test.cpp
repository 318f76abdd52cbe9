/*
 * Checks the kernels that move, repeat or leave out channels, using random source pixels and a
 * destination prefilled with other random values. The adapters turn three calling conventions,
 * entries with steps, region kernels and run kernels, into one `move(src, dst)`. check_move then
 * predicts each destination sample from the source or from the values recorded before the move, so
 * a channel that must be kept is tested as strictly as one that must be written.
 */
#include "core/channels.h"

#include "core/shapes.h"

namespace px::test {
namespace {

// `move(src, dst)` must give the first `written` channels of each pixel, and keep the others.
template <class T, class Move>
void check_move(int src_channels, int dst_channels, int written, Move move) {
  Random random;
  for_each_shape([&](PxSize size, const Layout& layout) {
    Image<T> src(size, src_channels, layout), dst(size, dst_channels, layout), before(size, dst_channels);
    src.randomize(random);
    before.randomize(random);
    dst.copy_from(before);
    move(src, dst);
    EXPECT_TRUE(dst.matches([&](int i, int y) {
      const int x = i / dst_channels, c = i % dst_channels;
      // The remainder lets one source channel feed several: with 1 channel it is 0 for each c,
      // which is a spread. Sample 7 of a four-channel row is x = 1, c = 3, so with `written` 3 it
      // must still hold its old value.
      return c < written ? src.at(x * src_channels + c % src_channels, y) : before.at(i, y);
    }));
  });
}

auto entry(decltype(px_copy_u8c3)& move) {
  return [&move](auto& src, auto& dst) {
    EXPECT_EQ(move(src.data(), src.step(), dst.data(), dst.step(), src.size()), PX_OK);
  };
}

// The table is captured by value because the parameter ends with this call. The level is read when
// the adapter runs, so one adapter serves whichever level is current then.
auto region_kernel(PxDispatchTable<MoveRows> moves) {
  return [moves](auto& src, auto& dst) {
    moves[px_dispatch_level](src.data(), src.step(), dst.data(), dst.step(), src.size().width,
                             src.size().height);
  };
}

// Run kernels know nothing of steps, so the rows are walked here. The count is in the kernel's own
// unit: pixels with 1, samples of four-channel pixels with 4.
auto run_kernel(PxDispatchTable<MoveRun> moves, int count_per_pixel) {
  return [=](auto& src, auto& dst) {
    for (int y = 0; y < src.size().height; ++y) {
      moves[px_dispatch_level](src.row(y), dst.row(y), src.size().width * count_per_pixel);
    }
  };
}

TEST(Channels, FourToThreeDropsTheLast) {
  check_move<uint8_t>(4, 3, 3, entry(px_copy_u8c4_to_c3));
  check_move<uint16_t>(4, 3, 3, region_kernel({PX_LEVEL_SLOTS(mov_c4_to_c3_u16_rows)}));
}

TEST(Channels, ThreeIntoFourKeepsTheLast) {
  check_move<uint8_t>(3, 4, 3, entry(px_copy_u8c3_to_c3in4));
  check_move<uint16_t>(3, 4, 3, region_kernel({PX_LEVEL_SLOTS(mov_c3_to_c3in4_u16_rows)}));
  check_move<uint8_t>(4, 4, 3, run_kernel({PX_LEVEL_SLOTS(mov_copy_c3in4_rows)}, 4));
  check_move<uint16_t>(4, 4, 3, run_kernel({PX_LEVEL_SLOTS(mov_copy_c3in4_u16_rows)}, 4));
}

TEST(Channels, SpreadRepeatsTheByte) {
  check_move<uint8_t>(1, 3, 3, entry(px_spread_u8c1_to_c3));
  check_move<uint8_t>(1, 4, 4, region_kernel({PX_LEVEL_SLOTS(mov_spread_c1_to_c4_rows)}));
}

TEST(Channels, OneIsInsertedOrExtracted) {
  check_move<uint8_t>(1, 4, 1, run_kernel({PX_LEVEL_SLOTS(mov_insert_channel_c4)}, 1));
  check_move<uint8_t>(4, 1, 1, run_kernel({PX_LEVEL_SLOTS(mov_extract_channel_c4)}, 1));
}

}  // namespace
}  // namespace px::test
