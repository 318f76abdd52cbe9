// The two deinterlacers that need only one frame.
#include "video/clip.h"

namespace px::test {
namespace {

// Halving comes before multiplying, so odd weights lose a little: at 255 the neighbours' share is
// 1 / 2 = 0, and a white column gives 255 * 255 / 256 = 254. Weights above 256 act as 256, which
// keeps the centre as it is.
int blended(int above, int centre, int below, uint32_t weight) {
  const int own = std::min(weight, 256u);
  return ((256 - own) / 2 * (above + below) + own * centre) / 256;
}

TEST(VerticalBlend, BandsTogetherGiveTheWholeImage) {
  Random random;
  for (const int width : {1, 15, 16, 17, 33}) {
    for (const uint32_t weight : {0u, 1u, 128u, 255u, 256u, 0x10000u, ~0u}) {
      const Clip clip({width, 12}, random, 255);
      const Plane& src = clip.current;
      const auto band = [&](Plane& dst, int top, int rows, PxSliceLayout layout) {
        return px_deinterlace_vblend_u8(src.row(top), src.step(), dst.row(top), dst.step(), {width, rows},
                                        weight, layout);
      };
      const auto whole = [&](int x, int y) {
        if (y == 0 || y == 11) return int{src.at(x, y)};
        return blended(src.at(x, y - 1), src.at(x, y), src.at(x, y + 1), weight);
      };
      // `first` to `last` are the rows that must be written, `top` and `rows` the band that is
      // passed in; the two differ where bands meet.
      const auto expect_rows = [&](int first, int last, int top, int rows, PxSliceLayout layout) {
        expect_at_each_level(
            src.size(), random,
            [&](int x, int y) { return y >= first && y <= last ? whole(x, y) : kUntouched; },
            [&](Plane& dst) { return band(dst, top, rows, layout); });
      };
      expect_rows(0, 11, 0, 12, random.one_of({0, 5, 21}));
      // A band can't blend its last row without the row below, so it leaves that to the next band,
      // which reaches back above its own start. Rows 0 to 2, 3 to 7 and 8 to 11 are thus each
      // written by one band.
      expect_rows(0, 2, 0, 4, PX_SLICE_TOP);
      expect_rows(3, 7, 4, 5, PX_SLICE_MIDDLE);
      expect_rows(8, 11, 9, 3, PX_SLICE_BOTTOM);
    }
  }
}

TEST(VerticalBlend, InPlaceARowTakesInTheBlendedRowAbove) {
  Random random;
  for_each_level([&] {
    Plane plane({21, 5}), wanted(plane.size());
    plane.randomize(random);
    wanted.copy_from(plane);
    // Reads the plane that it is filling, so the row above is already blended; this needs fill()
    // to go from the top down.
    wanted.fill([&](int x, int y) {
      if (y == 0 || y == 4) return int{wanted.at(x, y)};
      return blended(wanted.at(x, y - 1), wanted.at(x, y), wanted.at(x, y + 1), 100);
    });
    EXPECT_EQ(px_deinterlace_vblend_u8(plane.data(), 21, plane.data(), 21, plane.size(), 100, PX_SLICE_WHOLE),
              PX_OK);
    EXPECT_TRUE(plane.equals(wanted));
  });
}

TEST(SevenRows, FiltersOddRowsAndClampsThoseWithoutDetail) {
  Random random;
  for (const int width : {1, 7, 16, 17, 40}) {
    // `detail` is at most 8 * 255 = 2040 in size: a threshold of 0 clamps no pixel to its
    // neighbours, and 2041 clamps every one.
    for (const int threshold : {0, 8, 400, 2040, 2041, 65535}) {
      const int height = random.one_of({8, 10, 16});
      const Clip clip({width, height}, random, random.one_of({3, 500}));
      const auto expected = [&](int x, int y) {
        const auto s = [&](int dy) -> int {
          // A row beyond the image is replaced by the nearest of the same parity, so the fields
          // never mix: with 8 rows, row 8 becomes 6 and row 9 becomes 7.
          const int parity = (y + dy) & 1;
          return clip.current.at(x, std::clamp(y + dy, parity, height - 2 + parity));
        };
        if (y % 2 == 0) return s(0);
        const int detail = 8 * s(0) - 4 * s(-2) - 4 * s(2);
        // The weights of `detail` add up to 0 and the others to 16, so an even area comes through
        // unchanged.
        const int value = (s(-3) + 7 * s(-1) + detail + 7 * s(1) + s(3) + 8) >> 4;
        return std::abs(detail) < threshold ? median_of({s(-1), value, s(1)}) : std::clamp(value, 0, 255);
      };
      expect_at_each_level({width, height}, random, expected, [&](Plane& dst) {
        return px_deinterlace_7row_u8(clip.current.data(), clip.step, dst.data(), dst.step(), threshold,
                                      dst.size());
      });
    }
  }
}

}  // namespace
}  // namespace px::test
