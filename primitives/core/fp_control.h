// The control and status registers of the SSE and x87 floating-point units.
// A function that sets a register returns what it held before, unless it says otherwise.
#pragma once

#include <cstdint>

namespace px {

inline constexpr uint32_t PX_MXCSR_DEFAULT = 0x1f80;  // Exceptions masked, round to nearest, no flushing.
inline constexpr uint32_t PX_MXCSR_ROUNDING_MASK = 0x6000;

uint32_t cpu_get_mxcsr();
void cpu_load_mxcsr(uint32_t value);
uint32_t cpu_set_mxcsr_masked(uint32_t value, uint32_t mask);
uint32_t cpu_set_mxcsr_rounding(uint32_t value);
uint32_t cpu_reset_mxcsr();

// Whether MXCSR has the denormals-are-zero bit.
int cpu_has_daz();

uint16_t cpu_get_x87_control();
void cpu_load_x87_control(uint16_t value);
uint16_t cpu_set_x87_control_masked(uint16_t value, uint16_t mask);
uint16_t cpu_set_x87_control_if_changed(uint16_t value, uint16_t mask);
uint16_t cpu_get_x87_status();
uint16_t cpu_get_clear_x87_status();

// The x87 settings in a portable encoding.
enum PortableFp : uint32_t {
  kFpInexact = 0x1,
  kFpUnderflow = 0x2,
  kFpOverflow = 0x4,
  kFpZeroDivide = 0x8,
  kFpInvalid = 0x10,
  kFpDenormal = 0x80000,
  kFpRoundingField = 0x300,  // 0 to nearest, 0x100 down, 0x200 up, 0x300 toward zero.
  kFpPrecision53 = 0x10000,
  kFpPrecision24 = 0x20000,
  kFpPrecisionField = 0x30000,  // 0 for 64 bits.
  kFpAffineInfinity = 0x40000,
};

// Takes the bits of `mask` from `value`, keeps the others and returns the new settings.
uint32_t cpu_set_fp_control(uint32_t value, uint32_t mask);
uint32_t cpu_get_fp_status();
uint32_t cpu_get_clear_fp_status();

int cpu_is_nan_f64(double value);
int cpu_is_finite_f64(double value);

}  // namespace px
