/*
 * Checks picture drawing, alpha lowering, cropping and picture allocation against results worked
 * out sample by sample. ExpectDrawnAt draws a random picture over a random frame and compares the
 * outcome, inside and outside the overlap, with Blended, a floating-point model of the blend. The
 * remaining tests use small inputs whose results are written out or follow from the sizes.
 */
#include "pixels/blend.h"

#include <algorithm>

#include "filter/pixels/test_frame.h"
#include "support/levels.h"

namespace lumaveil::test {
namespace {

using ByteImage = px::test::Image<uint8_t>;

// Rounds towards minus infinity, so a darker sample pulls the frame down even at the smallest
// weight: for 99 over 100 at weight 1 the step is floor(-1 / 256) = -1, which gives 99.
int Blended(int under, int over, int weight) { return under + std::floor((over - under) * weight / 256.0); }

void ExpectDrawnAt(int64_t x, int64_t y, int pixelBytes, int32_t transparency, Random& random) {
  constexpr PxSize kFrameSize{53, 5};
  const PxSize size{random.between(1, 70), random.between(1, 8)};
  ByteImage source(size, pixelBytes);
  source.randomize(random);
  const PackedPicture picture(size, pixelBytes);
  std::ranges::copy(source.samples(), picture.Pixels());
  const TestFrame before(kFrameSize, random), frame(kFrameSize, before.samples());

  DrawOverFrame(picture, frame, x, y, transparency);

  const int t = std::clamp(transparency, 0, 255);
  EXPECT_TRUE(frame.matches([&](int i, int row) -> int {
    // These stay 64 bits wide because x and y can be INT32_MIN, and subtracting that would
    // overflow an int.
    const int64_t sourceX = i / 3 - x, sourceY = row - y;
    if (sourceX < 0 || sourceX >= size.width || sourceY < 0 || sourceY >= size.height)
      return before.at(i, row);
    const int over = source.at(sourceX * pixelBytes + i % 3, sourceY);
    // An opaque three-byte picture must be copied exactly; the blend at weight 255 would turn 255
    // over 0 into 254.
    if (pixelBytes == 3 && t == 0) return over;
    const int alpha = pixelBytes == 3 ? 255 : source.at(sourceX * 4 + 3, sourceY);
    return Blended(before.at(i, row), over, std::max(alpha - t, 0));
  })) << pixelBytes
      << " bytes at " << x << ", " << y << ", transparency " << transparency;
}

TEST(Blend, ChangesExactlyTheOverlapWhereverThePictureLies) {
  px::test::for_each_level([] {
    Random random;
    for (const int32_t x : {INT32_MIN, -70, -9, 0, 3, 52, 53, INT32_MAX}) {
      for (const int32_t y : {INT32_MIN, -2, 0, 4, 5, INT32_MAX}) {
        for (const int32_t transparency : {INT32_MIN, 0, 1, 128, 255, 256}) {
          for (const int pixelBytes : {3, 4}) ExpectDrawnAt(x, y, pixelBytes, transparency, random);
        }
      }
    }
  });
}

TEST(Blend, ShiftsByEightAndRoundsDown) {
  const TestFrame frame({1, 3}, {0, 255, 100});
  const Bytes source{255, 0, 99, 255, /**/ 255, 0, 99, 0, /**/ 255, 0, 99, 1};
  BlendBgraOverFrame(source.data(), {1, 3}, frame, 0, 0);
  EXPECT_EQ(frame.samples(), (Bytes{254, 0, 99, /**/ 0, 255, 100, /**/ 0, 254, 99}));
}

TEST(LowerAlpha, MovesOnlyTheAlphaAndStopsAtItsEnds) {
  const std::pair<int32_t, Bytes> cases[] = {{100, {1, 2, 3, 0, 4, 5, 6, 100}},
                                             {-100, {1, 2, 3, 150, 4, 5, 6, 255}},
                                             {INT32_MAX, {1, 2, 3, 0, 4, 5, 6, 0}},
                                             {INT32_MIN, {1, 2, 3, 255, 4, 5, 6, 255}}};
  for (const auto& [amount, expected] : cases) {
    Bytes pixels{1, 2, 3, 50, 4, 5, 6, 200};
    LowerAlpha(pixels.data(), {1, 2}, amount);
    EXPECT_EQ(pixels, expected) << amount;
  }
}

TEST(Crop, KeepsTheTopLeftOrNothing) {
  Random random;
  for (const auto& [crop, pixelBytes] : {std::pair{&CropPackedRgb, 3}, {&CropPackedBgra, 4}}) {
    ByteImage source({7, 4}, pixelBytes), kept({5, 3}, pixelBytes);
    source.randomize(random);
    // Removing all 7 columns, or more rows than there are, must write nothing. These calls come
    // first because the last one fills the target with the 5 x 3 samples that remain.
    crop(source.data(), source.size(), kept.data(), 7, 1);
    crop(source.data(), source.size(), kept.data(), 2, INT32_MAX);
    EXPECT_TRUE(kept.unwritten());
    crop(source.data(), source.size(), kept.data(), 2, 1);
    EXPECT_TRUE(kept.equals(source));
  }
}

TEST(PackedPicture, RefusesSizesThatAreEmptyOrOverflow) {
  // The products mislead if they wrap: 32768 x 32768 x 4 is 2^32, which is 0 in 32 bits, and -2 x
  // -2 looks like a valid 4 pixels.
  for (const PxSize size : {PxSize{0, 1}, {-2, -2}, {32768, 32768}, {65536, 65537}, {INT32_MAX, INT32_MAX}}) {
    EXPECT_FALSE(PackedPicture(size, 4)) << size.width << " x " << size.height;
  }
}

}  // namespace
}  // namespace lumaveil::test
