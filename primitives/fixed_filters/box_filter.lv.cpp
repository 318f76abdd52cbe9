// The box drivers: for each destination row, column sums into one row buffer and then an output from it.
#include "fixed_filters/box_filter.h"

#include "core/fp_control.h"
#include "core/memory.h"
#include "core/simd.h"
#include "fixed_filters/box.h"
#include "fixed_filters/column_passes.h"

namespace px::PX_LEVEL {
namespace {

// Chooses at compile time, so the tables can be constant-initialized. Both kernels must have the
// same function type.
template <class Kernel>
constexpr Kernel* widest(Kernel& sse, Kernel& avx) {
  return kGroup == LevelGroup::lv5 ? avx : sse;
}

// While it lives, and if `wanted`, the thread rounds to nearest. MXCSR is written only if it must be.
class NearestRounding {
 public:
  // When rounding is not wanted, `previous_` is set to kNearest without reading MXCSR. Constructor
  // and destructor then both find nothing to do, just as when the thread already rounds to
  // nearest.
  explicit NearestRounding(bool wanted)
      : previous_(wanted ? cpu_get_mxcsr() & PX_MXCSR_ROUNDING_MASK : kNearest) {
    if (previous_ != kNearest) cpu_set_mxcsr_masked(kNearest, PX_MXCSR_ROUNDING_MASK);
  }
  // A copy would restore the mode a second time, perhaps after other code had changed it.
  NearestRounding(const NearestRounding&) = delete;
  ~NearestRounding() {
    // The mask confines the write to the rounding field, so the exception flags raised meanwhile
    // by the kernels stay set.
    if (previous_ != kNearest) cpu_set_mxcsr_masked(previous_, PX_MXCSR_ROUNDING_MASK);
  }

 private:
  static constexpr uint32_t kNearest = 0;
  uint32_t previous_;
};

// The arguments of one driver call in typed form. It refers to the caller's images and owns
// nothing.
struct Job {
  Rows<const uint8_t> src;
  Rows<uint8_t> dst;
  PxSize size;
  FixDataType type;
  int32_t pixel_elements;

  // Floats with four elements give 4 * 2 + 4 - 1 = 11, the last slot. `pixel_elements` must be 1
  // to 4: a 5 would land in the next type's slots, and a 0 in the previous type's.
  int output_slot() const { return 4 * type + pixel_elements - 1; }

  int64_t buffer_bytes() const {
    // The added group leaves room for the margins, 2 pixels in all for 3x3 and 4 for 5x5, and for
    // kernels that write whole vectors. For 8-bit pixels of three elements and a width of 100 this
    // gives 3 * (128 + 64) * 2 = 1152 bytes, where 5x5 sums need 3 * 104 * 2 = 624. The 64-bit
    // type keeps large widths from overflowing.
    constexpr int64_t kPixelGroup = 64;
    // 8-bit samples are summed in 16 bits, 16-bit samples in 32 bits, and floats stay floats.
    const int64_t element_bytes = type == FIX_TYPE_U8 ? 2 : 4;
    return pixel_elements * (round_up(size.width, kPixelGroup) + kPixelGroup) * element_bytes;
  }
};

Job make_job(const void* src, int32_t src_step, void* dst, int32_t dst_step, PxSize size, FixDataType type,
             int32_t pixel_elements) {
  return {{static_cast<const uint8_t*>(src), src_step},
          {static_cast<uint8_t*>(dst), dst_step},
          size,
          type,
          pixel_elements};
}

// `sum_columns(top, y, buffer, count)` fills the buffer for row y, whose mask starts at `top[y]`.
template <class SumColumns>
PxStatus filter_rows(const Job& job, int radius, FixRowOutput* output, SumColumns sum_columns) {
  // One buffer serves all rows. The 5x5 driver depends on that, because its sums must survive from
  // one row to the next.
  const AlignedBlock<uint8_t> buffer(job.buffer_bytes());
  // Nothing has been written yet, so a failure leaves the destination untouched.
  if (!buffer) return PX_ERR_NO_MEMORY;
  // Only the 16-bit outputs need this: they scale in floating point and round in the current mode.
  // Floats must keep the caller's mode. The old mode returns when the function does.
  const NearestRounding rounding(job.type == FIX_TYPE_S16);

  // The counts fit, since the buffer did.
  const int32_t count = job.pixel_elements * job.size.width, margin = job.pixel_elements * radius;
  // Moves up by the radius and left by as many pixels, with the margin turned from elements to
  // bytes. For 5x5 and 16-bit pixels of three elements, the margin is 6 elements or 12 bytes.
  const Rows top{job.src[-radius] - (margin << job.type), job.src.step};
  // Rows must go from top to bottom without gaps, as the running sums move down one row at a time.
  for (int32_t y = 0; y < job.size.height; ++y) {
    // The first and last pixels need columns beyond the region, so the sums cover a margin on both
    // sides. A 5x5 row of 10 pixels with three elements takes 30 + 12 = 42 sums for 30 results.
    sum_columns(top, y, buffer.get(), count + 2 * margin);
    output(buffer.get(), job.dst[y], count);
  }
  // Puts the stores of all rows, streaming ones included, ahead of the caller's later stores. Once
  // after the last row is enough.
  fix_store_fence();
  return PX_OK;
}

}  // namespace

// There is no filter for two channels; their slots repeat the kernel for one.
constinit const FixKernelTables fix_kernels{
    .box5x5_out = {fix_box5x5_out_u8c1, fix_box5x5_out_u8c1, fix_box5x5_out_u8c3, fix_box5x5_out_u8c3in4,
                   fix_box5x5_out_s16c1, fix_box5x5_out_s16c1, fix_box5x5_out_s16c3, fix_box5x5_out_s16c3in4,
                   widest(fix_box5x5_out_f32c1, fix_box5x5_out_f32c1_lv5),
                   widest(fix_box5x5_out_f32c1, fix_box5x5_out_f32c1_lv5),
                   widest(fix_box5x5_out_f32c3, fix_box5x5_out_f32c3_lv5),
                   widest(fix_box5x5_out_f32c3in4, fix_box5x5_out_f32c3in4_lv5)},
    .box5x5_colsum_init = {fix_box5x5_colsum_init_u8, fix_box5x5_colsum_init_s16,
                           widest(fix_box5x5_colsum_init_f32, fix_box5x5_colsum_init_f32_lv5)},
    .box5x5_colsum_update = {fix_box5x5_colsum_update_u8, fix_box5x5_colsum_update_s16,
                             widest(fix_box5x5_colsum_update_f32, fix_box5x5_colsum_update_f32_lv5)},
    .colsum3x3 = {fix_colsum3_u8, fix_colsum121_u8, fix_colsum3_s16, fix_colsum121_s16,
                  widest(fix_colsum3_f32, fix_colsum3_f32_lv5), fix_colsum121_f32, fix_colsum3_u8,
                  fix_colsum3_u8, fix_colsum3_s8},
    .box3x3_out = {fix_box3x3_out_u8c1, fix_box3x3_out_u8c1, fix_box3x3_out_u8c3, fix_box3x3_out_u8c3in4,
                   fix_box3x3_out_s16c1, fix_box3x3_out_s16c1, fix_box3x3_out_s16c3, fix_box3x3_out_s16c3in4,
                   widest(fix_box3x3_out_f32c1, fix_box3x3_out_f32c1_lv5),
                   widest(fix_box3x3_out_f32c1, fix_box3x3_out_f32c1_lv5),
                   widest(fix_box3x3_out_f32c3, fix_box3x3_out_f32c3_lv5),
                   widest(fix_box3x3_out_f32c3in4, fix_box3x3_out_f32c3in4_lv5)},
};

void fix_store_fence() { store_fence(); }

PxStatus fix_box3x3_driver(const void* src, int32_t src_step, void* dst, int32_t dst_step, PxSize size,
                           FixDataType type, int32_t pixel_elements) {
  const Job job = make_job(src, src_step, dst, dst_step, size, type, pixel_elements);
  const auto sum_afresh = [=](Rows<const uint8_t> top, int32_t y, void* buffer, int32_t count) {
    // The even slots hold the 1 1 1 weights, the odd ones among the first six 1 2 1; so 16-bit
    // samples use slot 2. Every row is summed from the source, so float errors do not build up
    // down the image.
    fix_kernels.colsum3x3[2 * type](top[y], buffer, count, src_step);
  };
  return filter_rows(job, 1, fix_kernels.box3x3_out[job.output_slot()], sum_afresh);
}

PxStatus fix_box5x5_driver(const void* src, int32_t src_step, void* dst, int32_t dst_step, PxSize size,
                           FixDataType type, int32_t pixel_elements) {
  const Job job = make_job(src, src_step, dst, dst_step, size, type, pixel_elements);
  const auto keep_running = [=](Rows<const uint8_t> top, int32_t y, void* buffer, int32_t count) {
    // The first row has no earlier sums to build on, so all five source rows are added.
    if (y == 0) return fix_kernels.box5x5_colsum_init[type](top[0], buffer, count, src_step);
    // `top[y - 1]` is the first mask row of the previous position, the one that leaves. For y = 3
    // the sums cover source rows 0 to 4 and must become 1 to 5, and `top[2]` is row 0.
    fix_kernels.box5x5_colsum_update[type](top[y - 1], buffer, count, src_step);
  };
  return filter_rows(job, 2, fix_kernels.box5x5_out[job.output_slot()], keep_running);
}

PxStatus fix_box_filter_u8(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step, PxSize size,
                           PxMaskCode mask) {
  // The order of the checks decides which error is reported when several apply: region and
  // pointers first, then steps, then the mask.
  if (const PxStatus status = check_region(size, src, dst)) return status;
  if (src_step <= 0 || dst_step <= 0) return PX_ERR_STEP;
  if (mask != PX_MASK_3X3 && mask != PX_MASK_5X5) return PX_ERR_MASK_SIZE;
  // The mask is one of two values by now, so anything but 3x3 means 5x5.
  FixBoxDriver& driver = mask == PX_MASK_3X3 ? fix_box3x3_driver : fix_box5x5_driver;
  return driver(src, src_step, dst, dst_step, size, FIX_TYPE_U8, 1);
}

}  // namespace px::PX_LEVEL
