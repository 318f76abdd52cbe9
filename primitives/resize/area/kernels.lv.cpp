// The area kernels. For each destination row, its source rows are added into one row of column sums, and
// each pixel's window of those is then added up, scaled and stored.
#include "resize/area/kernels.h"

#include <limits>

#include "core/blocks.h"
#include "core/memory.h"
#include "core/vec.h"
#include "resize/area/runs.h"
#include "resize/area/small_ratios.h"

namespace px::PX_LEVEL {
namespace {

// Adds `term(quad)` of each of a row's `samples` to `sums`.
template <class T, class Term>
void add_row(const T* row, int64_t samples, float* sums, Term term) {
  // A block is 16 bytes of source but one float for each sample in the sums, 64 bytes for uint8_t,
  // hence the two tracks with their own element sizes.
  const auto add_block = [term](const uint8_t* from, uint8_t* to) {
    for_each_quad<T>(from, [&](int q, Quad<T> quad) {
      uint8_t* const sum = to + q * sizeof(F32x4);
      store(sum, term(quad_to_float(quad)) + load<F32x4>(sum));
    });
  };
  for_each_block<kAreaBlockSamples<T>>(samples, add_block,
                                       track<sizeof(T)>(reinterpret_cast<const uint8_t*>(row)),
                                       track<sizeof(float)>(reinterpret_cast<uint8_t*>(sums)));
}

template <class T>
void add_rows(Rows<const T> src, const AreaWindow& rows, int64_t samples, float* sums) {
  // A weight of 0 skips the row before its address is formed. At `first` 0 the row before would be
  // row -1.
  const auto add_part = [&](int32_t y, double weight) {
    if (weight > 0) add_row(src[y], samples, sums, [weight](F32x4 quad) { return weigh_quad(quad, weight); });
  };
  const int32_t end = rows.first + rows.count;
  // Float additions round, so the order, from the top row to the bottom one, is part of the
  // result.
  add_part(rows.first - 1, rows.weight_before);
  for (int32_t y = rows.first; y < end; ++y) add_row(src[y], samples, sums, [](F32x4 quad) { return quad; });
  add_part(end, rows.weight_after);
}

// One reduction: the constructor takes all the memory, and run() works out the columns' windows
// once, then goes row by row. `Stride` is the distance between pixels in samples and `Channels` is
// how many are written; they differ only for three channels at a stride of 4.
template <class T, int Channels, int Stride>
class Reducer {
 public:
  explicit Reducer(const AreaJob<T>& job)
      : job_(job),
        // Windows are read as quads, which reach past the last pixel.
        sum_bytes_(round_up((int64_t{job.src_size.width} * Stride + kQuad) * sizeof(float), PX_ALLOC_ALIGN)),
        memory_(sum_bytes_ + max(job.dst_size.width, 0) * int64_t{sizeof(AreaWindow)}) {}

  PxStatus run() {
    // A source without columns gets the same status as a failed allocation.
    if (!memory_ || job_.src_size.width <= 0) return PX_ERR_NO_MEMORY;
    // After the allocation, which it does not need: the status must not depend on the level or the ratios.
    if (reduce_directly()) return PX_OK;
    // Quads read at the last pixel take in sums that no column sum writes, as do fourth elements
    // at a stride of 4. Clearing gives those lanes a defined value. The windows lie past the
    // cleared bytes.
    clear_sums();
    AreaWalk columns(job_.x_ratio, job_.ratio_case & PX_RSZ_AREA_FRAC_X, job_.src_size.width);
    for (int32_t x = 0; x < job_.dst_size.width; ++x) windows()[x] = columns.next();

    // The walk moves on with each next(), so it is called exactly once for each destination row,
    // in order.
    AreaWalk rows(job_.y_ratio, job_.ratio_case & PX_RSZ_AREA_FRAC_Y, job_.src_size.height);
    for (int32_t y = 0; y < job_.dst_size.height; ++y) reduce_row(rows.next(), job_.dst[y]);
    return PX_OK;
  }

 private:
  // The one block holds the column sums and, after them, the columns' windows, which all rows share.
  template <class Sum>
  Sum* sums() const {
    // Sums are floats or uint32_t, both four bytes, so one size serves either.
    return reinterpret_cast<Sum*>(memory_.get());
  }
  AreaWindow* windows() const { return reinterpret_cast<AreaWindow*>(memory_.get() + sum_bytes_); }
  void clear_sums() { vec_zero_u8(memory_.get(), static_cast<int32_t>(sum_bytes_)); }

  bool reduce_directly() const {
    // The direct way writes every element of a pixel, so it cannot leave a fourth one alone.
    if constexpr (std::is_same_v<T, uint8_t> && Stride == Channels) {
      // With INT32_MAX as the limit, the first window shows the ratio itself and not one cut short
      // by the source.
      const AreaWindow columns = AreaWalk(job_.x_ratio, false, INT32_MAX).next();
      const AreaWindow rows = AreaWalk(job_.y_ratio, false, INT32_MAX).next();
      // The direct way reads whole windows without clipping. At a ratio of 4, 100 destination
      // columns need 400 source columns; with 399 the general way must take over.
      const bool covered = int64_t{job_.dst_size.width} * columns.count <= job_.src_size.width &&
                           int64_t{job_.dst_size.height} * rows.count <= job_.src_size.height;
      return job_.ratio_case == PX_RSZ_AREA_WHOLE && covered &&
             reduce_by_small_ratios<Channels>(job_.src, job_.dst, job_.dst_size, {columns.count, rows.count},
                                              job_.normaliser);
    }
    return false;
  }

  void reduce_row(const AreaWindow& rows, T* out) {
    if (job_.ratio_case != PX_RSZ_AREA_WHOLE) {
      // add_rows adds to what is there, so the previous row's sums have to go first.
      clear_sums();
      // The count ends at the last pixel's last channel: five pixels of three channels at a stride
      // of 4 make 19 samples, not 20.
      add_rows(job_.src, rows, int64_t{job_.src_size.width - 1} * Stride + Channels, sums<float>());
      average_floats(out);
    } else if constexpr (std::is_floating_point_v<T>) {
      sum_columns({0, rows.first, job_.src_size.width, rows.count});
      // The bound is that of a signed sum, because average_integers hands its sums on as I32x4.
      // For uint16_t it allows areas up to 32768 pixels: 181 by 181 passes, 182 by 182 does not.
      average_floats(out);
    } else if (job_.x_ratio * job_.y_ratio * std::numeric_limits<T>::max() <= INT32_MAX) {
      sum_columns({0, rows.first, job_.src_size.width, rows.count});
      average_integers(out);
    } else {
      average_large_areas(rows, out);
    }
  }

  // The sums start at the front of the buffer whatever `area.x` is, so sum 0 belongs to column
  // `area.x`. Callers that index by `window.first` must pass an `x` of 0.
  void sum_columns(PxRect area) {
    const T* const src = job_.src[area.y] + ptrdiff_t{area.x} * Stride;
    const auto step = static_cast<int32_t>(job_.src.step);
    if constexpr (Channels == 3) {
      area_column_sums_c3(src, step, area.width, area.height, sums<ColumnSum<T>>(), Stride);
    } else {
      area_column_sums<T, Channels>(src, step, area.width, area.height, sums<ColumnSum<T>>());
    }
  }

  // Stores the average of `sum(window)` for each pixel of a row.
  template <class Sum>
  PX_INLINE void average(T* out, Sum sum) {
    const double normaliser = job_.normaliser;
    // The loop ends on equality, so a negative width has to become 0 here.
    const AreaWindow* const end = windows() + max(job_.dst_size.width, 0);
    for (const AreaWindow* window = windows(); window != end; ++window, out += Stride) {
      store_average<T, Channels>(out, sum(*window), normaliser);
    }
  }

  void average_floats(T* out) {
    average(out, [row = sums<float>(), order = run_order<Channels>(job_.ratio_case)](
                     const AreaWindow& window) { return sum_window<Stride>(row, window, order); });
  }

  void average_integers(T* out) {
    average(out, [row = sums<uint32_t>()](const AreaWindow& window) {
      // Whole ratios have no part columns, so the weights are not looked at. Each load takes four
      // sums whatever the channel count: with one channel, a window of columns 4 and 5 loads 4 to
      // 7 and 5 to 8, and only lane 0 counts.
      const uint32_t* column = row + ptrdiff_t{window.first} * Stride;
      U32x4 sum{};
      for (int32_t left = window.count; left > 0; --left, column += Stride) sum += load<U32x4>(column);
      return as<I32x4>(sum);
    });
  }

  // For areas whose sum needs 64 bits. They go in slices of as many rows as a column sum can hold.
  void average_large_areas(const AreaWindow& rows, T* out) {
    // For uint16_t this is 65537 rows, whose largest sum is exactly UINT32_MAX. A window of 100000
    // rows goes as 65537 and then 34463.
    constexpr int32_t kSliceRows = UINT32_MAX / std::numeric_limits<T>::max();
    for (int32_t x = 0; x < job_.dst_size.width; ++x, out += Stride) {
      const AreaWindow& columns = windows()[x];
      uint64_t totals[Channels] = {};
      for (int32_t left = rows.count; left > 0; left -= kSliceRows) {
        // Only this window's columns are summed, over the previous slice's sums, so they are added
        // to the totals before the next slice.
        sum_columns({columns.first, rows.first + rows.count - left, columns.count, min(left, kSliceRows)});
        for (ptrdiff_t i = 0; i < columns.count; ++i) {
          for (int c = 0; c < Channels; ++c) totals[c] += sums<uint32_t>()[i * Stride + c];
        }
      }
      for (int c = 0; c < Channels; ++c) {
        // Adding 0.5 and truncating rounds halves up, as store_average does, and the minimum keeps
        // the conversion within the type's range.
        const double mean = static_cast<double>(totals[c]) * job_.normaliser + 0.5;
        store(out + c, static_cast<T>(min<double>(mean, std::numeric_limits<T>::max())));
      }
    }
  }

  const AreaJob<T> job_;
  // Declared before `memory_`, whose initialiser uses it: members are initialised in the order of
  // declaration.
  const int64_t sum_bytes_;
  const AlignedBlock<uint8_t> memory_;
};

template <int Channels, int Stride, class T>
PxStatus reduce(const AreaJob<T>& job) {
  // Tested before a Reducer exists, so an unknown case returns PX_OK without allocating.
  if (job.ratio_case < PX_RSZ_AREA_WHOLE || job.ratio_case > PX_RSZ_AREA_FRAC_XY) return PX_OK;
  return Reducer<T, Channels, Stride>(job).run();
}

}  // namespace

template <class T, int Channels>
PxStatus reduce_area(const AreaJob<T>& job) {
  return reduce<Channels, Channels>(job);
}

template <class T>
PxStatus reduce_area_c3(const AreaJob<T>& job, int32_t pixel_stride) {
  // Any stride but 4 counts as 3.
  return pixel_stride == 4 ? reduce<3, 4>(job) : reduce<3, 3>(job);
}

PX_INSTANTIATE(reduce_area<uint8_t, 1>);
PX_INSTANTIATE(reduce_area_c3<uint8_t>);
PX_INSTANTIATE(reduce_area<uint8_t, 4>);
PX_INSTANTIATE(reduce_area<uint16_t, 1>);
PX_INSTANTIATE(reduce_area_c3<uint16_t>);
PX_INSTANTIATE(reduce_area<uint16_t, 4>);
PX_INSTANTIATE(reduce_area<float, 1>);
PX_INSTANTIATE(reduce_area_c3<float>);
PX_INSTANTIATE(reduce_area<float, 4>);

}  // namespace px::PX_LEVEL
