/*
 * Checks how a resize request is validated, clipped and fitted before any pixel is touched. A
 * fixture holds one valid request, and each test changes it and calls a single step. The request
 * points at the fixture's region instead of holding a copy, so changes to the region are seen by
 * the request, and clipping writes back into it.
 */
#include "resize/request.h"

#include <gtest/gtest.h>

#include <cmath>

namespace px::test {
namespace {

class Request : public testing::Test {
 protected:
  uint8_t pixels_[1]{};
  // Reaches five columns past the right edge of the 100 wide source, which is still valid as long
  // as the region overlaps the image.
  PxRect roi_{95, 10, 10, 10};
  RszRequest request_{.src = pixels_,
                      .src_size = {100, 50},
                      .src_step = 300,
                      .roi = &roi_,
                      .dst = pixels_,
                      .dst_step = 300,
                      .dst_size = {25, 25},
                      .x_factor = 2,
                      .y_factor = 2,
                      .pixel_stride = 3,
                      .channels = 3,
                      .sample_type = PX_RSZ_U8,
                      .planar = false};
};

// Each fault is added to those before it, so each must be found before them.
TEST_F(Request, ChecksInOrder) {
  EXPECT_EQ(request_.check(), PX_OK);
  // NaN fails every ordered comparison, so a check for a factor at or below zero would not catch
  // it by itself.
  for (const double factor : {0.0, -1.0, std::nan("")}) {
    request_.y_factor = factor;
    EXPECT_EQ(request_.check(), PX_ERR_RESIZE_FACTOR);
  }
  request_.dst_size.height = 0;
  EXPECT_EQ(request_.check(), PX_ERR_SIZE);
  // Column 100 is the first one outside the image, so nothing overlaps any more.
  roi_.x = 100;
  EXPECT_EQ(request_.check(), PX_WARN_ROI_OUTSIDE);
  roi_.y = -1;
  EXPECT_EQ(request_.check(), PX_ERR_SIZE);
  request_.dst = nullptr;
  EXPECT_EQ(request_.check(), PX_ERR_NULL_PTR);
}

TEST_F(Request, ChecksThePlanesThatAreUsed) {
  void* planes[] = {pixels_, pixels_, pixels_, nullptr};
  request_.src = request_.dst = planes;
  request_.planar = true;
  EXPECT_EQ(request_.check(), PX_OK);
  // The fourth plane is null and starts to matter only when four channels are used.
  request_.channels = 4;
  EXPECT_EQ(request_.check(), PX_ERR_NULL_PTR);
  // Even one channel needs the first three planes, so a null third one is still refused.
  request_.channels = 1;
  planes[2] = nullptr;
  EXPECT_EQ(request_.check(), PX_ERR_NULL_PTR);
}

TEST_F(Request, ClipsEvenAHugeRegion) {
  // 10 + INT32_MAX does not fit in 32 bits, so the end of the region must not be computed in them.
  // What remains is 100 - 95 columns and 50 - 10 rows.
  roi_.height = INT32_MAX;
  request_.clip_roi();
  EXPECT_EQ(roi_.width, 5);
  EXPECT_EQ(roi_.height, 40);
}

TEST_F(Request, FitsTheDestinationToTheScaledRegion) {
  // The ten columns are scaled, rounded to nearest and limited to the destination's 25: 0.05 gives
  // 0.5 and so 1, while 0.04 gives 0, which is an error. The limit must come before the conversion
  // to an integer, or 1e300 and infinity would not fit.
  const std::pair<double, int32_t> widths[] = {{2, 20},   {3, 25},     {0.7 - 1e-12, 7}, {0.05, 1},
                                               {0.04, 0}, {1e300, 25}, {INFINITY, 25}};
  for (const auto& [factor, width] : widths) {
    RszRequest request = request_;
    request.x_factor = factor;
    EXPECT_EQ(request.fit_dst_to_scaled_roi(), width ? PX_OK : PX_ERR_RESIZE_EMPTY) << factor;
    EXPECT_EQ(request.dst_size.width, width) << factor;
  }
}

}  // namespace
}  // namespace px::test
