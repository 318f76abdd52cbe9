// Access to MXCSR and the x87 control and status words.
#include "core/fp_control.h"

#include <x86intrin.h>

#include <bit>

#include "core/region.h"

namespace px {
namespace {

// Bit i of the x87 status word flags exception i, and bit i of the control word masks it.
constexpr uint32_t kX87Exceptions[] = {kFpInvalid,  kFpDenormal,  kFpZeroDivide,
                                       kFpOverflow, kFpUnderflow, kFpInexact};
constexpr uint16_t kX87Precision53 = 0x200;
constexpr uint16_t kX87PrecisionField = 0x300;  // Both bits for 64 bits, neither for 24.
constexpr uint16_t kX87AffineInfinity = 0x1000;
constexpr int kX87RoundingShift = 2;

constexpr uint64_t kF64Infinity = 0x7ffULL << 52;

uint32_t merge_bits(uint32_t old, uint32_t value, uint32_t mask) { return (old & ~mask) | (value & mask); }

uint32_t portable_exceptions(uint16_t word) {
  uint32_t portable = 0;
  for (uint32_t exception : kX87Exceptions) {
    if (word & 1) portable |= exception;
    word >>= 1;
  }
  return portable;
}

uint32_t portable_control(uint16_t word) {
  uint32_t portable = portable_exceptions(word) | ((word >> kX87RoundingShift) & kFpRoundingField);
  if ((word & kX87PrecisionField) == kX87Precision53) portable |= kFpPrecision53;
  if ((word & kX87PrecisionField) == 0) portable |= kFpPrecision24;
  if (word & kX87AffineInfinity) portable |= kFpAffineInfinity;
  return portable;
}

uint16_t x87_control(uint32_t portable) {
  uint16_t word = (portable & kFpRoundingField) << kX87RoundingShift;
  uint16_t bit = 1;
  for (uint32_t exception : kX87Exceptions) {
    if (portable & exception) word |= bit;
    bit <<= 1;
  }
  if ((portable & kFpPrecisionField) == 0) word |= kX87PrecisionField;
  if ((portable & kFpPrecisionField) == kFpPrecision53) word |= kX87Precision53;
  if (portable & kFpAffineInfinity) word |= kX87AffineInfinity;
  return word;
}

uint64_t magnitude_bits(double value) { return std::bit_cast<uint64_t>(value) & INT64_MAX; }

}  // namespace

uint32_t cpu_get_mxcsr() { return _mm_getcsr(); }
void cpu_load_mxcsr(uint32_t value) { _mm_setcsr(value); }

uint32_t cpu_set_mxcsr_masked(uint32_t value, uint32_t mask) {
  const uint32_t old = cpu_get_mxcsr();
  cpu_load_mxcsr(merge_bits(old, value, mask));
  return old;
}

uint32_t cpu_set_mxcsr_rounding(uint32_t value) {
  const uint32_t old = cpu_get_mxcsr();
  if ((old & PX_MXCSR_ROUNDING_MASK) != value) cpu_load_mxcsr((old & ~PX_MXCSR_ROUNDING_MASK) | value);
  return old;
}

uint32_t cpu_reset_mxcsr() { return cpu_set_mxcsr_masked(PX_MXCSR_DEFAULT, UINT32_MAX); }

int cpu_has_daz() {
  constexpr int kMxcsrMaskOffset = 28;
  constexpr uint32_t kDenormalsAreZero = 1 << 6;
  alignas(16) uint8_t state[512] = {};
  _fxsave(state);
  return (load<uint32_t>(state + kMxcsrMaskOffset) & kDenormalsAreZero) != 0;
}

uint16_t cpu_get_x87_control() {
  uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

void cpu_load_x87_control(uint16_t value) { asm volatile("fldcw %0" : : "m"(value)); }

uint16_t cpu_set_x87_control_masked(uint16_t value, uint16_t mask) {
  const uint16_t old = cpu_get_x87_control();
  cpu_load_x87_control(merge_bits(old, value, mask));
  return old;
}

uint16_t cpu_set_x87_control_if_changed(uint16_t value, uint16_t mask) {
  const uint16_t old = cpu_get_x87_control();
  if ((old & mask) != value) cpu_load_x87_control((old & ~mask) | value);
  return old;
}

uint16_t cpu_get_x87_status() {
  uint16_t word;
  asm volatile("fnstsw %0" : "=am"(word));
  return word;
}

uint16_t cpu_get_clear_x87_status() {
  const uint16_t word = cpu_get_x87_status();
  asm volatile("fnclex");
  return word;
}

uint32_t cpu_set_fp_control(uint32_t value, uint32_t mask) {
  const uint32_t portable = merge_bits(portable_control(cpu_get_x87_control()), value, mask);
  cpu_load_x87_control(x87_control(portable));
  return portable;
}

uint32_t cpu_get_fp_status() { return portable_exceptions(cpu_get_x87_status()); }
uint32_t cpu_get_clear_fp_status() { return portable_exceptions(cpu_get_clear_x87_status()); }

int cpu_is_nan_f64(double value) { return magnitude_bits(value) > kF64Infinity; }
int cpu_is_finite_f64(double value) { return magnitude_bits(value) < kF64Infinity; }

}  // namespace px
