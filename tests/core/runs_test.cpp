// The one-dimensional kernels, at every alignment and at lengths on both sides of their blocks.
#include "core/runs.h"

#include "core/masked.h"
#include "core/small_cache.h"
#include "core/vec.h"
#include "support/image.h"
#include "support/levels.h"

namespace px::test {
namespace {

using Bytes = Image<uint8_t>;

// Calls `body(count, layout)` for each pair of offset and count. The counts lie on and around 8,
// 16, 32 and 64, so that heads, whole blocks and tails occur together and alone.
template <class Body>
void for_each_run_shape(Body body) {
  for (int offset : {0, 1, 4, 8, 15, 34, 63}) {
    for (int32_t count : {1, 2, 3, 7, 8, 15, 16, 17, 31, 33, 63, 64, 65, 127, 200}) {
      SCOPED_TRACE(testing::Message() << count << " at offset " << offset);
      body(count, Layout{.offset = offset});
    }
  }
}

// Calls `body(bytes, layout)` at every level, for short runs of whole elements and for one that streams.
template <class Body>
void for_each_vector(int element_bytes, Body body) {
  const SmallCache cache;
  for_each_level([&] {
    for_each_run_shape([&](int32_t count, const Layout& layout) { body(count * element_bytes, layout); });
    // This length is not scaled by `element_bytes`, so it must itself be a multiple of the
    // element. Otherwise the copied elements would cover fewer bytes than expect_copy compares.
    body(3 * kStreamedSize.width * kStreamedSize.height, Layout{.offset = 5});
  });
}

// `count` is in the elements of the helper and `bytes` is the same length in bytes, so they must
// agree. Only the destination takes the layout. The period of 251 makes a block copied from the
// wrong place visible.
void expect_copy(VecCopy& copy, int32_t count, int32_t bytes, const Layout& layout) {
  Bytes src({bytes, 1}), dst({bytes, 1}, 1, layout);
  src.fill([](int i, int) { return i % 251; });
  EXPECT_EQ(copy(src.data(), dst.data(), count), PX_OK);
  EXPECT_TRUE(dst.equals(src));
}

TEST(VectorHelpers, CopyExactlyTheirCount) {
  for_each_vector(1, [](int32_t bytes, const Layout& layout) {
    expect_copy(PX_AT_LEVEL(vec_copy_u8), bytes, bytes, layout);
  });
  for_each_vector(4, [](int32_t bytes, const Layout& layout) {
    expect_copy(PX_AT_LEVEL(vec_copy_dwords), bytes / 4, bytes, layout);
  });
  for_each_run_shape([](int32_t count, const Layout& layout) {
    // This helper has one variant for all levels, so the run shapes alone are enough, without the
    // loop over levels.
    expect_copy(vec_copy_dwords_second, count, 4 * count, layout);
  });
}

TEST(VectorHelpers, SetAndZeroExactlyTheirCount) {
  for_each_vector(1, [](int32_t count, const Layout& layout) {
    const Bytes ones({count, 1}, 1, layout), zeros({count, 1}, 1, layout);
    // Only the low byte of 0x1ff may be used.
    EXPECT_EQ(PX_AT_LEVEL(vec_set_u8)(0x1ff, ones.data(), count), PX_OK);
    EXPECT_TRUE(ones.matches([](int, int) { return 0xff; }));
    EXPECT_EQ(PX_AT_LEVEL(vec_zero_u8)(zeros.data(), count), PX_OK);
    EXPECT_TRUE(zeros.matches([](int, int) { return 0; }));
  });
}

TEST(VectorHelpers, ZeroKernelsClearTheirBytesAndReturnThem) {
  const auto check = [](VecZeroKernel& kernel) {
    // 77 is 64 + 8 + 4 + 1, so a whole block and several sizes of tail are needed. The kernel must
    // also return the destination it was given.
    const Bytes dst({77, 1});
    EXPECT_EQ(kernel(dst.data(), 77), dst.data());
    EXPECT_TRUE(dst.matches([](int, int) { return 0; }));
  };
  for_each_level([&] {
    check(PX_AT_LEVEL(vec_zero_kernel));
    // A kernel for the AVX level, so it is run only when that level is current.
    if (px_dispatch_level == PX_LEVEL_AVX) check(vec_zero_stream_lv5);
  });
}

TEST(VectorHelpers, CheckPointersBeforeTheCount) {
  for_each_level([] {
    const Bytes dst({4, 1});
    EXPECT_EQ(PX_AT_LEVEL(vec_copy_u8)(nullptr, dst.data(), 0), PX_ERR_NULL_PTR);
    // The text is just a source that is not null. The negative count must be refused before
    // anything is read or written, which the last check confirms for the destination.
    EXPECT_EQ(PX_AT_LEVEL(vec_copy_dwords)("four", dst.data(), -1), PX_ERR_SIZE);
    EXPECT_EQ(PX_AT_LEVEL(vec_set_u8)(1, nullptr, 0), PX_ERR_NULL_PTR);
    EXPECT_EQ(PX_AT_LEVEL(vec_zero_u8)(dst.data(), 0), PX_ERR_SIZE);
    EXPECT_TRUE(dst.unwritten());
  });
}

TEST(VectorHelpers, SetWideElementsAtAnyAddress) {
  for_each_run_shape([](int32_t count, const Layout& layout) {
    const Image<uint16_t> words({count, 1}, 1, layout);
    const Image<uint32_t> dwords({count, 1}, 1, layout);
    // The value is wider than the element: the low 16 bits, 0x5678, are what gets stored.
    EXPECT_EQ(vec_set_u16_kernel(0x12345678, words.data(), count), words.data());
    EXPECT_TRUE(words.matches([](int, int) { return 0x5678; }));
    vec_set_u32_kernel(0x12345678, dwords.data(), count);
    EXPECT_TRUE(dwords.matches([](int, int) { return 0x12345678; }));
  });
}

TEST(Runs, StreamingCopiesGiveTheSameBytes) {
  Random random;
  // Each kernel has its own destination, so the second cannot pass on bytes that the first left
  // behind.
  const auto check = [&](int32_t count, const Layout& layout) {
    Bytes src({count, 1}), plain({count, 1}, 1, layout), read_ahead({count, 1}, 1, layout);
    src.randomize(random);
    PX_AT_LEVEL(mov_copy_run)(src.data(), plain.data(), count, true);
    EXPECT_TRUE(plain.equals(src));
    PX_AT_LEVEL(stream_run)(src.data(), read_ahead.data(), count, 64);
    EXPECT_TRUE(read_ahead.equals(src));
  };
  for_each_level([&] {
    for_each_run_shape(check);
    check(600'001, {.offset = 9});  // Several stretches of reading ahead.
  });
}

TEST(Runs, FillsStayInPhaseWithTheirElements) {
  for_each_level([] {
    // A pattern repeats its element past one block. From any start between 0 and 15, 31 bytes
    // still hold 16 in a row, and 63 bytes hold 48, a multiple of 3, 6 and 12. A shorter pattern
    // would leave no room for a shifted start.
    const struct {
      int element_bytes, pattern_bytes;
      RunKernel& fill;
    } fills[] = {
        {1, 16, PX_AT_LEVEL(mov_fill_rows)},    {2, 31, PX_AT_LEVEL(mov_fill2_rows)},
        {3, 63, PX_AT_LEVEL(mov_fill3_rows)},   {4, 31, PX_AT_LEVEL(mov_fill4_rows)},
        {6, 63, PX_AT_LEVEL(mov_fill6_rows)},   {8, 31, PX_AT_LEVEL(mov_fill8_rows)},
        {12, 63, PX_AT_LEVEL(mov_fill12_rows)}, {16, 31, PX_AT_LEVEL(mov_fill16_rows)},
    };
    for (const auto& kernel : fills) {
      // Each byte holds its position within the element, so a fill that loses its phase shows at
      // once. For 3-byte elements, byte 16 must be 1.
      const auto repeated = [&](int i, int) { return i % kernel.element_bytes; };
      Bytes pattern({kernel.pattern_bytes, 1});
      pattern.fill(repeated);
      for_each_run_shape([&](int32_t count, const Layout& layout) {
        for (bool streaming : {false, true}) {
          // `count` is in elements here, while the fill below takes bytes, which is what
          // row_samples gives.
          const Bytes dst({count, 1}, kernel.element_bytes, layout);
          kernel.fill(pattern.data(), dst.data(), dst.row_samples(), streaming);
          EXPECT_TRUE(dst.matches(repeated));
        }
      });
    }
  });
}

TEST(Runs, MaskedKernelsWriteOnlySelectedElements) {
  using Kernel = decltype(mov_masked_set_e1_lv01);
  Random random;
  for_each_level([&] {
    // Sizes 1 and 3 take the kernel of the current level. The others use their one kernel at each
    // level, so they are simply run again.
    const struct {
      int element_bytes;
      Kernel set, copy;
    } kernels[] = {
        {1, PX_AT_LEVEL(mov_masked_set_e1), PX_AT_LEVEL(mov_masked_copy_e1)},
        {2, mov_masked_set_e2_lv01, mov_masked_copy_e2_lv01},
        {3, PX_AT_LEVEL(mov_masked_set_e3), PX_AT_LEVEL(mov_masked_copy_e3)},
        {4, mov_masked_set_e4_lv01, mov_masked_copy_e4_lv01},
        {6, mov_masked_set_e6_lv01, mov_masked_copy_e6_lv01},
        {12, mov_masked_set_e12_lv01, mov_masked_copy_e12_lv01},
    };
    for (const auto& kernel : kernels) {
      const int n = kernel.element_bytes;
      for_each_run_shape([&](int32_t count, const Layout& layout) {
        // Any nonzero mask byte selects its element. Both 1 and 128 occur, so a kernel that looked
        // at just the top or the bottom bit would fail.
        Bytes mask({count, 1}), src({count, 1}, n), dst({count, 1}, n, layout);
        // Stretches of all, some and none, each longer than two blocks.
        mask.fill([&](int i, int) {
          return i < 50 ? random.between(1, 255) : i < 120 ? random.one_of({0, 1, 128}) : 0;
        });
        src.randomize(random);

        // A set repeats the first element of `src`, hence the remainder by `n` below, while a copy
        // reads the element at the same place.
        kernel.set(src.data(), dst.data(), count, mask.data());
        EXPECT_TRUE(dst.matches(
            [&](int i, int) { return mask.at(i / n) ? src.at(i % n) : Bytes::unwritten_sample(); }));
        // The copy can reuse `dst` because the mask is the same: it overwrites each sample the set
        // wrote, and the rest must still be unwritten.
        kernel.copy(src.data(), dst.data(), count, mask.data());
        EXPECT_TRUE(
            dst.matches([&](int i, int) { return mask.at(i / n) ? src.at(i) : Bytes::unwritten_sample(); }));
      });
    }
  });
}

}  // namespace
}  // namespace px::test
