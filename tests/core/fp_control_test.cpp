/*
 * Checks the accessors of the SSE and x87 control and status registers, and the classification of
 * doubles. The setters return the old value, so a chain of calls shows both what each one changed
 * and what it left. These registers belong to the running thread, so the control words are saved
 * first and loaded back at the end.
 */
#include "core/fp_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace px::test {
namespace {

TEST(Mxcsr, SettersChangeOnlyTheirFieldAndReturnTheOldValue) {
  constexpr uint32_t kDown = 0x2000, kUp = 0x4000;
  const uint32_t original = cpu_reset_mxcsr();
  // 0x8000 lies outside the rounding mask and must be dropped, which the next old value shows.
  const uint32_t before_down = cpu_set_mxcsr_masked(kDown | 0x8000, PX_MXCSR_ROUNDING_MASK);
  const uint32_t before_up = cpu_set_mxcsr_rounding(kUp);
  const uint32_t last = cpu_get_mxcsr();
  // Restored before the checks, so that they run with the original rounding.
  cpu_load_mxcsr(original);

  EXPECT_EQ(before_down, PX_MXCSR_DEFAULT);
  EXPECT_EQ(before_up, PX_MXCSR_DEFAULT | kDown);
  EXPECT_EQ(last, PX_MXCSR_DEFAULT | kUp);
  EXPECT_EQ(cpu_has_daz(), 1);  // As has every 64-bit processor.
}

TEST(X87, PortableSettingsMapToTheControlWord) {
  // Leaves out the reserved bits, some of which read as 1.
  constexpr uint16_t kDefinedBits = 0x1f3f;
  const uint16_t original = cpu_set_x87_control_masked(0x037f, 0xffff);

  // An empty mask changes nothing, so this call only reads.
  EXPECT_EQ(cpu_set_fp_control(0, 0), 0x8001fu);
  EXPECT_EQ(cpu_set_fp_control(0x200 | kFpPrecision53, kFpRoundingField | kFpPrecisionField), 0x9021fu);
  EXPECT_EQ(cpu_get_x87_control() & kDefinedBits, 0x0a3f);
  // Replaces rounding and precision together: 0x0a3f becomes 0x043f, which reads as 0xa011f below.
  EXPECT_EQ(cpu_set_x87_control_if_changed(0x0400, 0x0f00) & kDefinedBits, 0x0a3f);
  EXPECT_EQ(cpu_set_fp_control(0, 0), 0xa011fu);

  cpu_load_x87_control(original);
}

TEST(X87, StatusShowsAndClearsADivisionByZero) {
  cpu_get_clear_x87_status();
  // Volatile keeps the division at run time, and long double puts it on the x87 unit.
  volatile long double value = 0;
  value = 1 / value;
  EXPECT_EQ(cpu_get_fp_status(), kFpZeroDivide);
  EXPECT_EQ(cpu_get_clear_fp_status(), kFpZeroDivide);
  EXPECT_EQ(cpu_get_fp_status(), 0u);
}

TEST(Doubles, AreClassifiedAsTheStandardLibraryDoes) {
  using Limits = std::numeric_limits<double>;
  for (double value : {0.0, -1.5, Limits::max(), Limits::denorm_min(), Limits::infinity(),
                       -Limits::infinity(), Limits::quiet_NaN(), -Limits::quiet_NaN()}) {
    EXPECT_EQ(cpu_is_nan_f64(value), std::isnan(value)) << value;
    EXPECT_EQ(cpu_is_finite_f64(value), std::isfinite(value)) << value;
  }
}

}  // namespace
}  // namespace px::test
