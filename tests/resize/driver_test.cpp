// The entry and the driver: statuses, the choice of kernel, planes, and their behaviour under abuse.
#include <deque>

#include "resize/driver_call.h"
#include "support/allocations.h"

namespace px::test {
namespace {

// Checks the entry through resize() and the driver through DriverCall, first with literal cases
// and then with failing allocations and random arguments. One rule runs through the error cases: a
// destination stays unwritten unless the status is PX_OK. The random part draws its arguments in
// abusive_call(), and abuse() runs them against a source of ones. That makes any written sample
// other than one an error, without a second implementation to compare with.
PxStatus resize(const Image<uint8_t>& src, PxRect roi, const Image<uint8_t>& dst, double x_factor,
                double y_factor, PxInterpolation kind) {
  return px_resize_u8c3(src.data(), src.size(), src.step(), roi, dst.data(), dst.step(), dst.size(), x_factor,
                        y_factor, kind);
}

TEST(ResizeEntry, ReportsTheFirstFailedCheckAndWritesNothing) {
  const Image<uint8_t> src({10, 10}, 3), dst({10, 10}, 3);
  constexpr PxRect kWhole{0, 0, 10, 10};
  for_each_level([&] {
    // The null pointer, empty sizes, zero factors and kind 3 are all wrong at once, and the
    // pointer is reported. The calls below mend the earlier faults and leave later ones in, which
    // pins the order of the checks.
    EXPECT_EQ(px_resize_u8c3(nullptr, {}, 0, {}, dst.data(), 0, {}, 0, 0, 3), PX_ERR_NULL_PTR);
    EXPECT_EQ(resize(src, {0, -1, 10, 10}, dst, 0, 0, 3), PX_ERR_SIZE);
    EXPECT_EQ(resize(src, {10, 0, 1, 1}, dst, 0, 0, 3), PX_WARN_ROI_OUTSIDE);
    EXPECT_EQ(resize(src, kWhole, dst, NAN, 1, 3), PX_ERR_RESIZE_FACTOR);
    EXPECT_EQ(resize(src, kWhole, dst, 0, 2, PX_INTERP_AREA), PX_ERR_RESIZE_FACTOR);
    // The result would also be too small, at 10 * 0.01 = 0.1 pixels, so the kind is checked before
    // the size of the result.
    EXPECT_EQ(resize(src, kWhole, dst, 0.01, 1, 3), PX_ERR_INTERPOLATION);
    EXPECT_EQ(resize(src, kWhole, dst, 0.5, 2, PX_INTERP_AREA), PX_ERR_INTERPOLATION);
    // Clipping leaves one column of the region, and 1 * 0.4 is less than a pixel.
    EXPECT_EQ(resize(src, {9, 0, 10, 10}, dst, 0.4, 1, PX_INTERP_LINEAR), PX_ERR_RESIZE_EMPTY);
    // The last of these rows would lie beyond a 32-bit offset.
    EXPECT_EQ(px_resize_u8c3(src.data(), {10, 5000}, 1 << 20, {0, 0, 10, 5000}, dst.data(), dst.step(),
                             dst.size(), 1, 0.002, PX_INTERP_CUBIC),
              PX_ERR_SIZE);
    // The factor yields more columns than the claimed width of 2^31 - 1, so the cut does not bring
    // the tables down to a size that can be allocated.
    EXPECT_EQ(px_resize_u8c3(src.data(), src.size(), src.step(), kWhole, dst.data(), dst.step(),
                             {INT32_MAX, 1}, 1e300, 1, PX_INTERP_CUBIC),
              PX_ERR_NO_MEMORY);
    EXPECT_TRUE(dst.unwritten());
  });
}

TEST(ResizeEntry, AveragesAreasUpToAFactorOfOne) {
  Image<uint8_t> src({2, 1}, 3), dst({1, 1}, 3);
  src.fill([](int i, int) { return 10 * i; });
  for_each_level([&] {
    // Samples 0, 10, 20 and 30, 40, 50 are the two pixels, so the first channel gives (0 + 30) / 2
    // = 15. The vertical factor of exactly one is still accepted.
    EXPECT_EQ(resize(src, {0, 0, 2, 1}, dst, 0.5, 1, PX_INTERP_AREA), PX_OK);
    EXPECT_EQ(dst.samples(), (std::vector<uint8_t>{15, 25, 35}));
  });
}

TEST(ResizeDriver, ClipsTheCallersRegionAndCutsTheResultToTheDestination) {
  Image<float> src({8, 4}), dst({3, 1});
  src.fill([](int x, int) { return 7 * x; });
  DriverCall call{PX_INTERP_LINEAR, {4, 1, INT32_MAX, INT32_MAX}, 2, 2};
  EXPECT_EQ(call.run(src, dst), PX_OK);
  EXPECT_EQ(call.roi.width, 4);
  EXPECT_EQ(call.roi.height, 3);
  // Four source columns become eight, so the step is (4 - 1) / (8 - 1) = 3/7 of a pixel. With 7
  // per column that adds 3 per result pixel, starting from 7 * 4 = 28.
  EXPECT_TRUE(dst.matches([](int x, int) { return 28 + 3 * x; }, 1e-5));
}

TEST(ResizeDriver, LowersTheInterpolationForSmallImages) {
  // The shorter side decides: 7 is too short for Lanczos, 4 still serves cubic, 3 and 2 serve
  // linear, and 1 leaves nearest. The third case drops two kinds at once.
  const struct {
    PxSize image;
    PxInterpolation asked, used;
  } cases[] = {{{7, 9}, PX_INTERP_LANCZOS, PX_INTERP_CUBIC},  {{9, 4}, PX_INTERP_LANCZOS, PX_INTERP_CUBIC},
               {{9, 3}, PX_INTERP_LANCZOS, PX_INTERP_LINEAR}, {{2, 9}, PX_INTERP_CUBIC, PX_INTERP_LINEAR},
               {{9, 1}, PX_INTERP_CUBIC, PX_INTERP_NEAREST},  {{1, 9}, PX_INTERP_LINEAR, PX_INTERP_NEAREST}};
  Random random;
  for (const auto& [image, asked, used] : cases) {
    Image<uint8_t> src(image, 3), lowered({20, 20}, 3), direct({20, 20}, 3);
    src.randomize(random);
    EXPECT_EQ(resize(src, {0, 0, 9, 9}, lowered, 2, 2, asked), PX_OK);
    EXPECT_EQ(resize(src, {0, 0, 9, 9}, direct, 2, 2, used), PX_OK);
    EXPECT_TRUE(lowered.equals(direct));
  }
}

TEST(ResizeDriver, KeepsALoneNearestPixelInsideTheRegion) {
  Image<uint8_t> src({4, 4}), dst({1, 1});
  src.fill([](int x, int y) { return 10 * y + x; });
  // Both regions yield less than one pixel, and half a step from their origin lies outside them.
  // In the first, 1 + 0.5 / 0.5 = 2 is past column 1. The sample must still come from the region's
  // last pixel, column 1 of row 2, hence 21.
  for (DriverCall call : {DriverCall{PX_INTERP_NEAREST, {1, 2, 1, 1}, 0.5, 0.5},
                          DriverCall{PX_INTERP_NEAREST, {0, 0, 2, 3}, 9, INFINITY, 0, 0, PX_RSZ_MAP_STEP}}) {
    EXPECT_EQ(call.run(src, dst), PX_OK);
    EXPECT_EQ(dst.at(0), 21);
  }
}

TEST(ResizeDriver, ResizesThreePlanesOrFour) {
  Random random;
  for (const PxInterpolation kind : kDriverKinds) {
    for (const int channels : {1, 3, 4}) {
      // A deque leaves its elements in place while it grows at the end.
      std::deque<Image<uint16_t>> src, dst;
      void *src_planes[4], *dst_planes[4];
      for (int plane = 0; plane < 4; ++plane) {
        src.emplace_back(PxSize{11, 9}).randomize(random);
        src_planes[plane] = src.back().data();
        dst_planes[plane] = dst.emplace_back(PxSize{12, 12}).data();
      }
      // The region fits the 11 by 9 image, so clipping does not change it and `single` can be run
      // once per plane.
      DriverCall single{kind, {2, 1, 8, 8}, 1.5, 1.5}, planar = single;
      planar.format = {4, channels};
      EXPECT_EQ(planar.run_on(src[0], dst[0], src_planes, dst_planes, true), PX_OK);
      for (int plane = 0; plane < 4; ++plane) {
        const Image<uint16_t> expected(dst[0].size());
        // With fewer than four channels the fourth plane is not resized, and `expected` stays
        // unwritten for it.
        if (plane < 3 || channels == 4) single.run(src[plane], expected);
        EXPECT_TRUE(dst[plane].equals(expected))
            << "kind " << kind << ", plane " << plane << " of " << channels;
      }
    }
  }
}

TEST(ResizeDriver, SurvivesTheFailureOfEachAllocation) {
  // The counts are compared exactly, so a driver that allocates once more or less for a kind needs
  // a new number here.
  const std::pair<PxInterpolation, int> allocations[] = {
      {PX_INTERP_NEAREST, 2}, {PX_INTERP_LINEAR, 6}, {PX_INTERP_CUBIC, 8}, {PX_INTERP_LANCZOS, 12}};
  Image<uint8_t> src({9, 9}, 3);
  src.fill([](int, int) { return 1; });
  for_each_level([&] {
    for (const auto& [kind, count] : allocations) {
      const auto operation = [&src, interpolation = kind] {
        // Each attempt gets a fresh destination, or the samples of an earlier success would hide a
        // failure that writes.
        const Image<uint8_t> dst({12, 12}, 3);
        const PxStatus status = resize(src, {0, 0, 9, 9}, dst, 2, 2, interpolation);
        EXPECT_EQ(dst.unwritten(), status != PX_OK);
        return status;
      };
      EXPECT_EQ(fail_each_allocation(operation), count);
    }
  });
}

// Mostly `usual`, and now and then one of the extremes.
template <class T>
T mostly(Random& random, T usual, std::initializer_list<T> extremes) {
  // Zero comes up about once in eight draws, and only then is an extreme taken.
  return random.between(0, 7) ? usual : random.one_of(extremes);
}

DriverCall abusive_call(Random& random, PxSize image) {
  const auto origin = [&](int extent) {
    // `extent` is the first position outside the image, and INT32_MAX overflows 32 bits as soon as
    // a length is added.
    return mostly(random, random.between(0, extent - 1), {-1, 0, extent, INT32_MAX});
  };
  const auto length = [&] {
    return mostly(random, random.between(1, 20), {INT32_MIN, 0, 1, INT32_MAX, INT32_MAX});
  };
  const auto factor = [&] {
    // The reciprocal of 5e-324 is infinite, and 1 - 1e-8 becomes exactly one in single precision.
    return mostly<double>(random, random.between(1, 400) / 100.f,
                          {NAN, -1, 5e-324, 1e-9, 0.5, 1 - 1e-8, 1e9, 1e308, INFINITY});
  };
  const auto shift = [&] {
    return mostly<double>(random, random.between(-500, 500) / 100.0,
                          {NAN, -INFINITY, -3e9, -1e-7, 0, 3e9, INFINITY});
  };
  // Braces evaluate their elements from left to right, so the draws come in a fixed order. A field
  // added in between changes all the calls that follow.
  return {mostly<PxInterpolation>(random, kDriverKinds[random.between(0, 3)],
                                  {0, PX_INTERP_AREA, PX_INTERP_AREA}),
          {origin(image.width), origin(image.height), length(), length()},
          factor(),
          factor(),
          shift(),
          shift(),
          random.one_of({PX_RSZ_MAP_SCALE, PX_RSZ_MAP_STEP}),
          kPixelFormats[random.between(0, 3)]};
}

// The images' guards notice any stray access. Since the source is all ones, so is any sound result.
template <class T, class Run>
void abuse(int forced_stride, Run run) {
  constexpr int kRounds = 400;
  Random random;
  for_each_level([&] {
    int successes = 0;
    for (int round = 0; round < kRounds; ++round) {
      const PxSize image{random.between(1, 20), random.between(1, 20)};
      DriverCall call = abusive_call(random, image);
      // Zero means the stride of the drawn format. The entry forces 3, since its pixels have three
      // samples.
      const int stride = forced_stride ? forced_stride : call.format.stride;
      Image<T> src(image, stride, kLayouts[random.between(0, 3)]);
      const Image<T> dst({random.between(1, 30), random.between(1, 30)}, stride,
                         kLayouts[random.between(0, 3)]);
      src.fill([](int, int) { return 1; });

      const PxStatus status = run(call, src, dst);
      ASSERT_EQ(dst.unwritten(), status != PX_OK) << "round " << round << ", status " << status;
      if (status != PX_OK || call.kind == PX_INTERP_AREA) continue;
      ++successes;
      const T unwritten = Image<T>::unwritten_sample();
      // The result may be smaller than the destination, so a sample that is still unwritten
      // passes.
      ASSERT_TRUE(dst.matches([&](int i, int y) { return dst.at(i, y) == unwritten ? unwritten : 1; }, 1e-5))
          << "round " << round;
    }
    // More than 100 of the 400 rounds must succeed, or a driver that refuses nearly everything
    // would pass.
    EXPECT_GT(successes, kRounds / 4);
  });
}

TEST(ResizeAbuse, TheEntryGivesAStatusOrAResult) {
  abuse<uint8_t>(3, [](const DriverCall& call, const auto& src, const auto& dst) {
    return resize(src, call.roi, dst, call.x_factor, call.y_factor, call.kind);
  });
}

TEST(ResizeAbuse, TheDriverGivesAStatusOrAResult) {
  const auto run = [](DriverCall& call, const auto& src, const auto& dst) { return call.run(src, dst); };
  abuse<uint8_t>(0, run);
  abuse<uint16_t>(0, run);
  abuse<float>(0, run);
}

}  // namespace
}  // namespace px::test
