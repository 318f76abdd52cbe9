// Area averaging through its driver, against the exact integral over each destination pixel.
#include "resize/area_driver.h"

#include <algorithm>
#include <deque>

#include "support/allocations.h"
#include "support/image.h"
#include "support/levels.h"

namespace px::test {
namespace {

// A pixel takes up `stride` samples, of which the first `channels` are reduced. A planar format
// has one image for each channel, with a stride of 1.
struct Format {
  int channels;
  int stride;
  bool planar = false;
};
constexpr Format kFormats[] = {{1, 1}, {3, 3}, {3, 4}, {4, 4}, {3, 1, true}, {4, 1, true}};

// The factors are destination over source, so 0.5 halves. They are independent of dst_size, which
// only limits how many pixels are written.
struct Request {
  PxSize src_size;
  PxRect roi;
  PxSize dst_size;
  double x_factor;
  double y_factor;
};

// The number of destination lines that a region fills, rounded down but at least 1. The 1e-7 makes
// up for factors rounded to float: 50 * 0.04f falls just short of 2 and would otherwise count as
// 1. The limit must be at least 1, as std::clamp requires.
int scaled_extent(int extent, double factor, int limit) {
  return static_cast<int>(std::clamp(extent * factor + 1e-7, 1.0, static_cast<double>(limit)));
}

// How much of source line `line` lies in destination line `out`.
double overlap(int line, int out, double factor) {
  return std::max(0.0, std::min(line + 1.0, (out + 1) / factor) - std::max<double>(line, out / factor));
}

// Holds the images of one request, random at first, and passes them to the driver. Tests may
// change the images or the plane pointers before run(). Call expect_integral() only after run()
// has returned PX_OK, because it relies on the region that the driver left in `roi`.
template <class T>
class Reduction {
 public:
  // The images are at least one pixel in size, whatever the request says.
  Reduction(const Request& request, Format format, Random& random, const Layout& layout = {})
      : request_(request), format_(format) {
    const auto real = [](PxSize size) { return PxSize{std::max(size.width, 1), std::max(size.height, 1)}; };
    for (int plane = 0; plane < (format.planar ? format.channels : 1); ++plane) {
      src.emplace_back(real(request.src_size), format.stride, layout).randomize(random);
      src_planes[plane] = src.back().data();
      dst_planes[plane] = dst.emplace_back(real(request.dst_size), format.stride, layout).data();
    }
  }

  PxStatus run() {
    const RszSampleType type = sizeof(T) == 1 ? PX_RSZ_U8 : sizeof(T) == 2 ? PX_RSZ_U16 : PX_RSZ_F32;
    // The driver cuts the region down in place, so each run starts again from the one requested.
    roi = request_.roi;
    // A planar format passes the array of plane pointers, and the others pass the single image
    // itself. The last argument tells the driver which it got.
    return PX_AT_LEVEL(rsz_area_driver)(
        format_.planar ? src_planes : src_planes[0], request_.src_size, src[0].step(), &roi,
        format_.planar ? dst_planes : dst_planes[0], dst[0].step(), request_.dst_size, request_.x_factor,
        request_.y_factor, format_.stride, format_.channels, type, format_.planar);
  }

  // The tolerance is for rounding, and for the weights and float sums being good to a few parts in a million.
  void expect_integral() const {
    // This comes to about 0.501 for 8 bits and 0.828 for 16.
    const double tolerance = std::is_floating_point_v<T> ? 0.01 : 0.5 + 5e-6 * std::numeric_limits<T>::max();
    // The region must end where the image does: one of INT32_MAX columns from column 5 of 40
    // becomes 35 wide. Subtracting avoids the overflow of x + width.
    ASSERT_EQ(roi.width, std::min(request_.roi.width, request_.src_size.width - roi.x));
    ASSERT_EQ(roi.height, std::min(request_.roi.height, request_.src_size.height - roi.y));
    for (size_t plane = 0; plane < src.size(); ++plane) {
      ASSERT_TRUE(dst[plane].matches([&](int i, int y) { return integral(src[plane], i, y); }, tolerance))
          << "factors " << request_.x_factor << ", " << request_.y_factor << "; region " << roi.width << " x "
          << roi.height << "; " << format_.channels << " channels in " << format_.stride;
    }
  }

  // A deque grows at its end without moving its elements, so the images stay in place while
  // further planes are added.
  std::deque<Image<T>> src, dst;
  void* src_planes[4] = {};
  void* dst_planes[4] = {};
  PxRect roi{};

 private:
  double integral(const Image<T>& image, int i, int y) const {
    const double fx = request_.x_factor, fy = request_.y_factor;
    const int x = i / format_.stride, channel = i % format_.stride;
    // Pixels past the scaled region, and the samples of a stride beyond the channels, must keep
    // their unwritten value. This is how a write outside the result is caught.
    if (x >= scaled_extent(roi.width, fx, request_.dst_size.width) ||
        y >= scaled_extent(roi.height, fy, request_.dst_size.height) || channel >= format_.channels) {
      return Image<T>::unwritten_sample();
    }
    double sum = 0;
    for (int row = static_cast<int>(y / fy); row < roi.height && row < (y + 1) / fy; ++row) {
      for (int column = static_cast<int>(x / fx); column < roi.width && column < (x + 1) / fx; ++column) {
        sum += overlap(column, x, fx) * overlap(row, y, fy) *
               image.at((roi.x + column) * format_.stride + channel, roi.y + row);
      }
    }
    // The divisor is the whole window, even where the region ends inside it. At a factor of 0.4, a
    // region two columns wide fills 0.8 of its window, so a uniform 100 comes out as 80.
    return sum * fx * fy;
  }

  Request request_;
  Format format_;
};

// Factors rounded to float put a ratio just above or just below a whole number.
constexpr double kFactors[] = {1,        0.5,     1.0 / 3,       0.4,           2.0 / 3,  0.3,
                               0.999,    1.0 / 8, 1 / 11.5,      1.0 / 93,      1.0f / 3, 0.2f,
                               1.0f / 9, 0.04f,   1 / 4.0000002, 1 / 3.00000005};

// Each horizontal factor meets each format once, with a vertical factor drawn at random: 16 * 6 =
// 96 reductions for a sample type at each level.
template <class T>
void sweep_factors() {
  Random random;
  for (const double x_factor : kFactors) {
    for (const Format& format : kFormats) {
      const double y_factor = kFactors[random.between(0, std::size(kFactors) - 1)];
      // From a region of less than one window to one of four, ending where the image does.
      const auto extent = [&](double factor) {
        // The 0.01 absorbs rounding in the division: 1 / 0.04f is just over 25 and would otherwise
        // be raised to 26.
        return static_cast<int32_t>(std::ceil(random.one_of({0.6, 1.0, 2.0, 3.0, 3.7}) / factor - 0.01));
      };
      const PxRect roi{random.between(0, 20), random.between(0, 1), extent(x_factor), extent(y_factor)};
      // A region of at most 3.7 windows, rounded up to whole lines, fills no more than four
      // pixels. A destination of 5 x 5 therefore has a row and a column that must stay unwritten.
      const Request request{{roi.x + roi.width, roi.y + roi.height}, roi, {5, 5}, x_factor, y_factor};
      Reduction<T> reduction(request, format, random, kLayouts[random.between(0, std::size(kLayouts) - 1)]);
      ASSERT_EQ(reduction.run(), PX_OK);
      reduction.expect_integral();
    }
  }
}

TEST(AreaDriver, EachPixelIsTheMeanOfItsArea) {
  for_each_level([] {
    sweep_factors<uint8_t>();
    sweep_factors<uint16_t>();
    sweep_factors<float>();
  });
}

// Whole areas of more than 2^15 words are summed in 64 bits, and those of more than 2^16 rows in slices.
TEST(AreaDriver, EachPixelIsTheMeanOfALargeArea) {
  // 2^15 samples of 65,535 add up to 2,147,450,880, just inside a signed 32-bit sum. An area of
  // 182 x 182 has 33,124 samples and can pass it, while 181 x 181 would stay below. The 70,000
  // rows exceed 65,536.
  const std::pair<Format, PxSize> cases[] = {
      {{3, 3}, {182, 182}}, {{3, 4}, {182, 182}}, {{1, 1}, {1, 70'000}}};
  Random random;
  for (const auto& [format, area] : cases) {
    const PxRect roi{0, 0, 2 * area.width, 2 * area.height};
    const Request request{{roi.width, roi.height}, roi, {2, 2}, 1.0 / area.width, 1.0 / area.height};
    for_each_level([&] {
      Reduction<uint16_t> reduction(request, format, random);
      ASSERT_EQ(reduction.run(), PX_OK);
      reduction.expect_integral();
    });
  }
}

TEST(AreaDriver, AUniformImageStaysUniform) {
  Random random;
  for_each_level([&] {
    for (const double factor : kFactors) {
      // The destination has just the size that the region fills, since an unwritten pixel would
      // fail the comparison below.
      const PxSize size{scaled_extent(200, factor, 200), scaled_extent(100, factor, 100)};
      Reduction<uint16_t> reduction({{200, 100}, {0, 0, 200, 100}, size, factor, factor}, {3, 3}, random);
      reduction.src[0].fill([](int, int) { return 50'000; });
      ASSERT_EQ(reduction.run(), PX_OK);
      // No tolerance is given, so weights that do not quite add up to 1 show as soon as they
      // change a sample.
      EXPECT_TRUE(reduction.dst[0].matches([](int, int) { return 50'000; })) << factor;
    }
  });
}

TEST(AreaDriver, ServesThePublicEntryForReductionsOnly) {
  Image<uint8_t> src({6, 1}, 3);
  src.fill([](int i, int) { return i / 3 * 10 + i % 3; });
  for_each_level([&] {
    Image<uint8_t> dst({2, 1}, 3);
    const auto resize = [&](double y_factor) {
      // The region starts at column 1 and is cut to the five columns that are left. Each pixel
      // covers 2.5 of them: (10 + 20 + 30 / 2) / 2.5 = 18 and (30 / 2 + 40 + 50) / 2.5 = 42 in the
      // first channel.
      return px_resize_u8c3(src.data(), src.size(), src.step(), {1, 0, INT32_MAX, 1}, dst.data(), dst.step(),
                            dst.size(), 0.4, y_factor, PX_INTERP_AREA);
    };
    // The public entry has a status of its own for an enlargement; the driver called directly
    // gives PX_ERR_RESIZE_FACTOR. A factor of exactly 1 still counts as a reduction.
    EXPECT_EQ(resize(1.01), PX_ERR_INTERPOLATION);
    EXPECT_EQ(resize(1), PX_OK);
    EXPECT_EQ(dst.samples(), (std::vector<uint8_t>{18, 19, 20, 42, 43, 44}));
  });
}

TEST(AreaDriver, ChecksInOrder) {
  constexpr PxRect kRoi{0, 0, 8, 8};
  // Most cases break several rules at once, and the status shows which is checked first: the
  // source size, the region, the destination size, the factors, the stride, and last an empty
  // result. In the last case 8 * 0.06 = 0.48 of a row is too little, though 0.6 of a window
  // elsewhere still gives a pixel.
  const struct {
    Request request;
    Format format;
    PxStatus status;
  } cases[] = {
      {{{0, 8}, {8, 0, 8, 8}, {4, 4}, 0, 0}, {3, 3}, PX_ERR_SIZE},
      {{{8, 8}, {8, 0, 8, 8}, {0, 4}, 0, 0}, {3, 3}, PX_WARN_ROI_OUTSIDE},
      {{{16, 8}, {0, 8, 8, 8}, {0, 4}, 0, 0},
       {3, 3},
       PX_WARN_ROI_OUTSIDE},  // Below an image wider than high.
      {{{8, 8}, kRoi, {0, 4}, 0, 0}, {3, 3}, PX_ERR_SIZE},
      {{{8, 8}, kRoi, {4, 4}, 0.5, 1.01}, {3, 5}, PX_ERR_RESIZE_FACTOR},
      {{{8, 8}, kRoi, {4, 4}, NAN, 0.5}, {3, 3}, PX_ERR_RESIZE_FACTOR},
      {{{8, 8}, kRoi, {4, 4}, 0.01, 0.5}, {3, 5}, PX_ERR_SIZE},
      {{{8, 8}, kRoi, {4, 4}, 0.5, 0.06}, {3, 3}, PX_ERR_RESIZE_EMPTY},
  };
  Random random;
  for (const auto& c : cases) {
    Reduction<uint8_t> reduction(c.request, c.format, random);
    EXPECT_EQ(reduction.run(), c.status) << "case " << &c - cases;
    EXPECT_TRUE(reduction.dst[0].unwritten());
  }

  // The source size is wrong too, so this also shows that a missing plane, even the fourth, is
  // reported before the sizes are checked.
  Reduction<uint8_t> planes({{0, 0}, kRoi, {4, 4}, 0.5, 0.5}, {4, 1, true}, random);
  planes.src_planes[3] = nullptr;
  EXPECT_EQ(planes.run(), PX_ERR_NULL_PTR);
}

TEST(AreaDriver, RefusesARowOfSumsThatIsTooLarge) {
  Image<uint8_t> src({1, 1}, 4), dst({1, 1}, 4);
  PxRect roi{0, 0, INT32_MAX, 1};
  // The factor scales the region to 0.6 of a pixel, enough to pass as one. A row of sums would
  // need 4 * INT32_MAX = 8,589,934,588 entries. The image has only one real pixel, so the driver
  // must refuse before it reads the row.
  EXPECT_EQ(rsz_area_driver_lv01(src.data(), {INT32_MAX, 1}, 0, &roi, dst.data(), 0, {1, 1}, 0.6 / INT32_MAX,
                                 1, 4, 4, PX_RSZ_U8, 0),
            PX_ERR_NO_MEMORY);
}

TEST(AreaDriver, APlaneWithoutMemoryIsReportedAndTheOthersAreDone) {
  Random random;
  for_each_level([&] {
    for (const Format& format : kFormats) {
      for (int failing = 0; failing < (format.planar ? format.channels : 1); ++failing) {
        Reduction<uint8_t> reduction({{9, 9}, {0, 0, 9, 9}, {4, 4}, 0.5, 0.4}, format, random);
        // Declared after the reduction, so that the images exist before the watch begins.
        const AllocationWatch watch(failing);
        EXPECT_EQ(reduction.run(), PX_ERR_NO_MEMORY);
        // Each plane makes one request of its own, and an interleaved image makes one in all. The
        // count also shows that the driver goes on to the later planes after a failure.
        EXPECT_EQ(watch.requests(), std::ssize(reduction.dst));
        for (int plane = 0; plane < std::ssize(reduction.dst); ++plane) {
          EXPECT_EQ(reduction.dst[plane].unwritten(), plane == failing);
        }
      }
    }
  });
}

TEST(AreaDriver, AnyRequestGivesAStatusOrTheRightResult) {
  Random random;
  const auto rarely = [&](auto usual, std::initializer_list<decltype(usual)> extremes) {
    // About one draw in 16 is an extreme, so most requests keep enough usual values to succeed.
    return random.between(0, 15) == 0 ? random.one_of(extremes) : usual;
  };
  const auto size = [&] { return rarely(random.between(1, 40), {INT32_MIN, 0, 1}); };
  // The largest origin overflows if an extent is added to it, and 39 is the last column or row of
  // the largest usual image.
  const auto origin = [&] { return rarely(random.between(0, 5), {INT32_MIN, -1, 39, INT32_MAX}); };
  const auto extent = [&] { return rarely(size(), {INT32_MAX}); };
  const auto factor = [&] {
    // The ratio is at most 1, so usual factors do not enlarge. The same ratio rounded to float may
    // lie slightly to either side.
    const double ratio = random.between(1, 40) / random.one_of({40.0, 41.0, 120.0});
    return rarely(random.one_of<double>({ratio, static_cast<float>(ratio)}),
                  {NAN, INFINITY, -1, 0, 5e-324, 1e-10, 1 - 1e-16, 1 + 1e-15});
  };
  for_each_level([&] {
    int results = 0;
    for (int i = 0; i < 500; ++i) {
      const Request request{
          {size(), size()}, {origin(), origin(), extent(), extent()}, {size(), size()}, factor(), factor()};
      Reduction<uint8_t> reduction(request, kFormats[i % std::size(kFormats)], random);
      if (reduction.run() == PX_OK) {
        reduction.expect_integral();
        ++results;
      } else {
        // Warnings count here as well: any status but PX_OK must leave the destination untouched.
        for (const auto& plane : reduction.dst) ASSERT_TRUE(plane.unwritten());
      }
    }
    // Without this the test could pass with nearly every request refused and hardly any result
    // compared.
    EXPECT_GT(results, 100);
  });
}

}  // namespace
}  // namespace px::test
