/*
 * Checks how a bitmap size and a byte count become a row stride, how large a buffer is asked for,
 * and how a stored sample becomes a top-down packed frame and is put back.
 */
#include "pixels/sample_layout.h"

#include "filter/pixels/test_frame.h"

namespace lumaveil::test {
namespace {

// A row of 322 pixels takes 966 bytes, or 968 when padded to a multiple of 4. Two rows need 1936
// bytes padded and 1932 packed, so 1935 can only be packed and 1931 fits neither.
TEST(SampleLayout, TellsPaddedFromPackedAndRefusesWhatCannotBeProcessed) {
  const struct {
    BitmapSize bitmap;
    int32_t sampleBytes, stride;  // A stride of 0 stands for no layout.
  } kCases[] = {
      {{322, 2}, 1936, 968},
      {{-322, -2}, 1935, 966},
      {{322, 2}, 1932, 966},
      {{322, 2}, 1931, 0},
      {{322, 2}, -1, 0},
      {{0, 2}, 100, 0},
      {{2, 0}, 100, 0},
      {{INT32_MIN, INT32_MIN}, INT32_MAX, 0},
      {{32768, 16383}, INT32_MAX, 98304},
      {{32768, 16384}, INT32_MAX, 0},  // The RGB32 copy would not fit.
      {{1, 1 << 26}, INT32_MAX, 0},    // Nor would the aligned rows of the history.
  };
  for (const auto& [bitmap, sampleBytes, stride] : kCases) {
    const auto layout = FindSampleLayout(bitmap, sampleBytes);
    EXPECT_EQ(layout ? layout->stride : 0, stride) << bitmap.biWidth << " x " << bitmap.biHeight;
  }
}

TEST(SampleLayout, AsksForPaddedRowsUnlessTheDeclaredSizeHoldsThePicture) {
  EXPECT_EQ(BufferBytesFor({322, -2}, 0), 1936);
  EXPECT_EQ(BufferBytesFor({322, 2}, 1931), 1936);
  EXPECT_EQ(BufferBytesFor({322, 2}, 1932), 1932);
  EXPECT_EQ(BufferBytesFor({322, 2}, 5000), 5000);
  // A size that has no layout gives the declared number back unchanged.
  EXPECT_EQ(BufferBytesFor({INT32_MIN, INT32_MAX}, 77), 77);
}

TEST(SampleLayout, AFrameIsTopDownAndPackedAndTheSampleComesBackWhole) {
  Random random;
  for (int32_t width = 1; width <= 5; ++width) {
    for (const int32_t biHeight : {1, -1, 4, -4, 5}) {
      const int32_t height = std::abs(biHeight), stride = (3 * width + 3) / 4 * 4;
      px::test::Image<uint8_t> original({stride, height}), sample({stride, height});
      original.randomize(random);
      sample.copy_from(original);
      {
        // The block ends the ScopedFrame before the comparison below, so what its destructor
        // writes is checked too, padding included.
        const ScopedFrame scoped(sample.data(), original.data(),
                                 *FindSampleLayout({width, biHeight}, stride * height));
        for (int y = 0; y < height; ++y) {
          // A positive biHeight stores the bottom row first, so row 0 of the view is the last one
          // in the sample.
          const uint8_t* const expected = original.row(biHeight > 0 ? height - 1 - y : y);
          ASSERT_TRUE(std::equal(expected, expected + 3 * width, scoped.View().Row(y)));
        }
      }
      ASSERT_TRUE(sample.equals(original));
    }
  }
}

}  // namespace
}  // namespace lumaveil::test
